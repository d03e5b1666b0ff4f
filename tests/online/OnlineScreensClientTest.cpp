// The online client's two screens on the real scene: opened, a screen shows at once what is
// known (the last answer read, kept in the data folder; this device's records before any), asks
// the service, takes its answer in place, and says when the service cannot be reached. The
// service's answers come through a transport the test answers by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Driver/OnlineGamesServiceHook.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "GPGSIds.h"
#include "GameRun.h"
#include "HandAnsweredTransport.h"
#include "Online/OnlineGamesService.h"
#include "Online/Transport.h"
#include "Scene/ServiceOverlays.h"
#include "Scripts/External/LeaderBoard.h"
#include "support/CaseName.h"
#include "support/Files.h"

namespace onlinetest {
namespace {

using gametest::GameRun;
using online::Answer;
using online::Call;
using Strings = std::vector<std::string>;

constexpr const char* kPlayer = R"({"id": 7, "name": "Quiet Tam 4040", "token": "secret-7"})";
constexpr const char* kBoard =
    R"({"entries": [{"rank": 1, "id": 3, "name": "Iron Hilda 1212", "score": 48213},
                    {"rank": 2, "id": 7, "name": "Quiet Tam 4040", "score": 30100}],
        "player": {"rank": 2, "id": 7, "name": "Quiet Tam 4040", "score": 30100}})";
constexpr const char* kNewBoard =
    R"({"entries": [{"rank": 1, "id": 7, "name": "Quiet Tam 4040", "score": 50000},
                    {"rank": 2, "id": 3, "name": "Iron Hilda 1212", "score": 48213}],
        "player": {"rank": 1, "id": 7, "name": "Quiet Tam 4040", "score": 50000}})";

class OnlineScreens : public testing::Test {
  protected:
    OnlineScreens() {
        driver::SetOnlineGamesServiceFactory([this](driver::OnlineGamesServiceSetup setup) {
            return std::make_unique<online::OnlineGamesService>(
                std::move(setup), std::make_unique<HandAnsweredTransport>(calls_));
        });
        run_ = std::make_unique<GameRun>(gametest::GameRunOptions{.gamesServiceUrl = "fake"});
        run_->ToLobby();
        // The player is made on the service when the game signs in.
        const Call made = calls_.Answer(201, kPlayer);
        EXPECT_EQ(made.path, "/v1/players");
        run_->Run("frames 1");
        run_->TakeLines();
    }
    ~OnlineScreens() override {
        run_.reset();
        driver::SetOnlineGamesServiceFactory({});
    }

    void Restart() {
        calls_.waiting.clear();
        run_->Restart();
        run_->ToLobby();
        run_->TakeLines();
    }
    scene::ServiceOverlays& overlays() {
        return *static_cast<scene::ServiceOverlays*>(run_->session().index().serviceScreens);
    }
    std::string Text(const char* overlay, const std::string& path) {
        return run_->object(overlay).Find("Board/" + path)->GetComponent<engine::Text>()->text();
    }
    // The shared board's first places and the player's own, as the labels read.
    Strings Board() {
        Strings shown;
        for (int i = 1; i <= 3; ++i) {
            const std::string row = "Place" + std::to_string(i);
            shown.push_back(Text("leaderboardOverlay", row + "/PlaceName") + "|" +
                            Text("leaderboardOverlay", row + "/PlacePoints"));
        }
        shown.push_back(Text("leaderboardOverlay", "PlayerPlace/Row/PlayerRank") + "|" +
                        Text("leaderboardOverlay", "PlayerPlace/Row/PlayerName"));
        return shown;
    }
    Strings Warnings() { return ClientProblems(run_->TakeLines()); }
    // Opens the board and lets the client start its read.
    Call OpenBoard() {
        run_->Run("call ShowBoard\nframes 1");
        EXPECT_EQ(calls_.waiting.size(), 1u);
        return calls_.waiting.empty() ? Call{} : calls_.waiting.front().call;
    }

    Calls calls_;
    std::unique_ptr<GameRun> run_;
};

const Strings kBoardShown = {"Iron Hilda 1212|48213", "Quiet Tam 4040|30100", "|-",
                             "2|Quiet Tam 4040"};
const Strings kNewBoardShown = {"Quiet Tam 4040|50000", "Iron Hilda 1212|48213", "|-",
                                "1|Quiet Tam 4040"};

TEST_F(OnlineScreens, TheBoardShowsWhatIsKnownAtOnceAndTheAnswerInItsPlace) {
    const Call read = OpenBoard();
    EXPECT_EQ(read.method, "GET");
    EXPECT_EQ(read.path, "/v1/leaderboard?limit=10");
    EXPECT_EQ(read.token, "secret-7");
    // Nothing read yet: this device's records, no line while the service is asked.
    EXPECT_TRUE(run_->object("leaderboardOverlay").activeInHierarchy());
    EXPECT_FALSE(overlays().showsSharedBoard());
    EXPECT_EQ(overlays().line(), scene::ServiceLine::Answered);

    calls_.Answer(200, kBoard);
    EXPECT_TRUE(overlays().showsSharedBoard());
    EXPECT_EQ(Board(), kBoardShown);
    EXPECT_EQ(overlays().line(), scene::ServiceLine::Answered);

    // Opened again, the last answer shows before the new one comes.
    run_->Run("back\nframes 1");
    OpenBoard();
    EXPECT_EQ(Board(), kBoardShown);
    calls_.Answer(200, kNewBoard);
    EXPECT_EQ(Board(), kNewBoardShown);

    // The service gone: the last answer, and the line that says so.
    run_->Run("back\nframes 1");
    OpenBoard();
    calls_.Answer(0);
    EXPECT_EQ(Board(), kNewBoardShown);
    EXPECT_EQ(overlays().line(), scene::ServiceLine::LastAnswer);
    EXPECT_TRUE(run_->object("leaderboardOverlay")
                    .Find("Board/ServiceLine/LastAnswer")
                    ->activeInHierarchy());
    EXPECT_EQ(Warnings(),
              (Strings{"LOG WARNING GamesService: the online service cannot be reached; the "
                       "rounds wait on this machine"}));

    // The next game shows the last answer at once, from the data folder.
    Restart();
    run_->Run("call ShowBoard\nframes 1");
    EXPECT_TRUE(overlays().showsSharedBoard());
    EXPECT_EQ(Board(), kNewBoardShown);
}

TEST_F(OnlineScreens, AServiceNeverReachedShowsThisDevicesRecordsAndSaysSo) {
    game::LeaderBoard::instance->UploadScore(4100);
    Warnings();
    OpenBoard();
    calls_.Answer(0);
    EXPECT_FALSE(overlays().showsSharedBoard());
    EXPECT_EQ(Text("leaderboardOverlay", "Place1/PlaceScore"), "4100");
    EXPECT_EQ(overlays().line(), scene::ServiceLine::ThisDevice);
    // Opened again, the service is asked at once, whatever the wait after the failure.
    run_->Run("back\nframes 1");
    OpenBoard();
    EXPECT_EQ(overlays().line(), scene::ServiceLine::ThisDevice);
    calls_.Answer(200, kBoard);
    EXPECT_EQ(Board(), kBoardShown);
    EXPECT_EQ(overlays().line(), scene::ServiceLine::Answered);
}

TEST_F(OnlineScreens, TheAchievementsAreTheServicesWithoutDays) {
    run_->Run("call ShowAchievementsUI\nframes 1");
    ASSERT_EQ(calls_.waiting.size(), 1u);
    EXPECT_EQ(calls_.waiting.front().call.path, "/v1/achievements");
    EXPECT_EQ(calls_.waiting.front().call.token, "secret-7");
    calls_.Answer(200,
                  std::string(R"({"achievements": [")") + GPGSIds::achievement_expert + R"("]})");
    EXPECT_EQ(Text("achievementsOverlay", "EarnedCount"), "1/7");
    EXPECT_EQ(Text("achievementsOverlay", "Row1/EarnedDay"), "");
    EXPECT_EQ(overlays().line(), scene::ServiceLine::Answered);
}

TEST_F(OnlineScreens, AScreenShutBeforeItsTurnAsksNothing) {
    // Shut before the client's next turn between frames.
    run_->Run("call ShowBoard\nback\nframes 1");
    EXPECT_TRUE(calls_.waiting.empty());
    // Shut while its read is out: the answer does not open it again.
    OpenBoard();
    run_->Run("back\nframes 1");
    calls_.Answer(200, kBoard);
    EXPECT_FALSE(run_->object("leaderboardOverlay").activeInHierarchy());
}

TEST_F(OnlineScreens, APlayerTheServiceForgotIsMadeAgainAndItsReadsGo) {
    OpenBoard();
    calls_.Answer(200, kBoard);
    const std::filesystem::path kept =
        run_->session().options().dataFolder / online::OnlineGamesService::kReadsFile;
    EXPECT_TRUE(std::filesystem::exists(kept));
    run_->Run("back\nframes 1");
    OpenBoard();
    calls_.Answer(401);
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_EQ(Warnings(), (Strings{"LOG WARNING GamesService: the online service does not know "
                                   "this player; a new one is made"}));
    EXPECT_FALSE(overlays().showsSharedBoard());
    run_->Run("back\nframes 1\ncall ShowBoard\nframes 1");
    ASSERT_EQ(calls_.waiting.size(), 1u);
    EXPECT_EQ(calls_.Answer(201, kPlayer).path, "/v1/players");
    run_->Run("frames 1");
    ASSERT_EQ(calls_.waiting.size(), 1u);
    EXPECT_EQ(calls_.waiting.front().call.path, "/v1/leaderboard?limit=10");
}

// Answers are outside input: one that is not what the service sends changes nothing shown, and
// the log says so.
struct BadAnswerCase {
    const char* name;
    int status;
    std::string body;
};

void PrintTo(const BadAnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class BadAnswer : public OnlineScreens, public testing::WithParamInterface<BadAnswerCase> {};

TEST_P(BadAnswer, LeavesTheLastBoardShown) {
    const BadAnswerCase& c = GetParam();
    OpenBoard();
    calls_.Answer(200, kBoard);
    run_->Run("back\nframes 1");
    OpenBoard();
    calls_.Answer(c.status, c.body);
    EXPECT_EQ(Board(), kBoardShown);
    EXPECT_EQ(Warnings(),
              (Strings{"LOG WARNING GamesService: the online service's answer to a read (" +
                       std::to_string(c.status) + ") cannot be shown; the last one read stays"}));
}

const std::string kHugeName(300 * 1024, 'x');

INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswer,
    testing::Values(
        BadAnswerCase{"NotJson", 200, "<html>busy</html>"},
        BadAnswerCase{"EntriesNotAList", 200, R"({"entries": {"rank": 1}})"},
        BadAnswerCase{"PlaceWithoutName", 200,
                      R"({"entries": [{"rank": 1, "id": 3, "score": 5}]})"},
        BadAnswerCase{"NameNotText", 200,
                      R"({"entries": [{"rank": 1, "id": 3, "name": 12, "score": 5}]})"},
        BadAnswerCase{
            "ScorePastSixtyFourBits", 200,
            R"({"entries": [{"rank": 1, "id": 3, "name": "A", "score": 9223372036854775808}]})"},
        BadAnswerCase{"RankZero", 200,
                      R"({"entries": [{"rank": 0, "id": 3, "name": "A", "score": 5}]})"},
        BadAnswerCase{
            "TooLarge", 200,
            R"({"entries": [{"rank": 1, "id": 3, "name": ")" + kHugeName + R"(", "score": 5}]})"},
        BadAnswerCase{"Refused", 400, R"({"error": "limit must be a whole number"})"}),
    testsupport::CaseName{});

}  // namespace
}  // namespace onlinetest
