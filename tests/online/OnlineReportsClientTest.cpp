// The online client's sign-in and reports on the real scene, through a transport the test answers
// by hand and a clock it moves: what it keeps in the data folder, what it sends, and when it
// tries again.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Driver/OnlineGamesServiceHook.h"
#include "Driver/ScriptRecorder.h"
#include "GPGSIds.h"
#include "GameRun.h"
#include "HandAnsweredTransport.h"
#include "Online/OnlineGamesService.h"
#include "Scripts/External/Achievement.h"
#include "Scripts/External/LeaderBoard.h"
#include "support/CaseName.h"

namespace onlinetest {
namespace {

namespace fs = std::filesystem;
using gametest::GameRun;
using online::OnlineGamesService;
using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr const char* kPlayer = R"({"id": 7, "name": "Quiet Tam 4040", "token": "secret-7"})";
constexpr const char* kReportName = "online-report-000000001.json";
constexpr const char* kReport = R"({"achievements":[],"recording":"seed 1\n","scores":[4100]})";

class OnlineReports : public testing::Test {
  protected:
    OnlineReports() {
        driver::SetOnlineGamesServiceFactory([this](driver::OnlineGamesServiceSetup setup) {
            return std::make_unique<OnlineGamesService>(
                std::move(setup), std::make_unique<HandAnsweredTransport>(calls_),
                [this] { return now_; });
        });
        run_ = std::make_unique<GameRun>(gametest::GameRunOptions{.gamesServiceUrl = "fake"});
    }
    ~OnlineReports() override {
        run_.reset();
        driver::SetOnlineGamesServiceFactory({});
    }

    fs::path Kept(const std::string& name) { return run_->session().options().dataFolder / name; }
    void Keep(const std::string& name, const std::string& text) {
        std::ofstream(Kept(name), std::ios::binary) << text;
    }
    // The game started again on what the data folder holds now, up to the lobby, where it signs
    // in; the calls of the game before are gone with it.
    void StartAgain() {
        run_->Restart();
        calls_.waiting.clear();
        calls_.waits = 0;
        run_->ToLobby();
    }
    // A kept report on its way, once the player is made.
    void SignInWithAReport() {
        Keep(kReportName, kReport);
        StartAgain();
        EXPECT_EQ(calls_.Answer(201, kPlayer).path, "/v1/players");
        run_->Run("frames 1");
        ASSERT_EQ(calls_.waiting.size(), 1u);
        EXPECT_EQ(calls_.waiting.front().call.path, "/v1/games");
        EXPECT_EQ(calls_.waiting.front().call.body, kReport);
        run_->TakeLines();
    }
    Strings Problems() { return ClientProblems(run_->TakeLines()); }
    // The game recorded from here on, as the window game records it for the service.
    void Record(const fs::path& file) {
        std::string error;
        recorder_ = driver::ScriptRecorder::Open(file, error);
        ASSERT_NE(recorder_, nullptr) << error;
        run_->session().SetRecorder(recorder_.get());
    }
    Strings KeptReports() {
        Strings names;
        for (const auto& entry : fs::directory_iterator(run_->session().options().dataFolder)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(OnlineGamesService::kReportPrefix) && name.ends_with(".json")) {
                names.push_back(name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    Calls calls_;
    OnlineGamesService::Clock::time_point now_ = OnlineGamesService::Clock::time_point(1h);
    std::unique_ptr<driver::ScriptRecorder> recorder_;  // outlives the game it records
    std::unique_ptr<GameRun> run_;
};

TEST_F(OnlineReports, AFolderThatCannotKeepThePlayerMakesNoMorePlayers) {
    // Where the token would go stands a folder: nothing can be kept there.
    fs::create_directories(Kept(OnlineGamesService::kTokenFile) / "taken");
    StartAgain();
    EXPECT_EQ(calls_.Answer(201, kPlayer).path, "/v1/players");
    const Strings problems = Problems();
    // The board opened, even after the longest wait: no second player is made.
    now_ += 1h;
    run_->Run("call ShowBoard\nframes 2");
    EXPECT_TRUE(calls_.waiting.empty());
    ASSERT_EQ(problems.size(), 2u) << testing::PrintToString(problems);
    EXPECT_EQ(problems[0],
              "LOG WARNING GamesService: online-player.json cannot be read; a new "
              "player is made");
    EXPECT_TRUE(problems[1].starts_with("LOG ERROR GamesService: could not keep the online player"))
        << problems[1];
    EXPECT_TRUE(problems[1].ends_with("; this game's rounds stay on this machine")) << problems[1];
}

// A token file is outside input: one that is not a token the service could have given is not
// sent, and a new player is made.
struct KeptPlayerCase {
    const char* name;
    std::string text;
};

void PrintTo(const KeptPlayerCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptPlayer : public OnlineReports, public testing::WithParamInterface<KeptPlayerCase> {};

TEST_P(KeptPlayer, ThatIsNoTokenIsNotSent) {
    Keep(OnlineGamesService::kTokenFile, GetParam().text);
    StartAgain();
    run_->Run("call ShowBoard\nframes 1");
    ASSERT_FALSE(calls_.waiting.empty());
    EXPECT_EQ(calls_.waiting.front().call.path, "/v1/players");
    EXPECT_EQ(calls_.waiting.front().call.token, "");
    EXPECT_EQ(Problems(), (Strings{"LOG WARNING GamesService: online-player.json cannot be read; a "
                                   "new player is made"}));
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptPlayer,
    testing::Values(KeptPlayerCase{"NotJson", "{\"token\": "},
                    KeptPlayerCase{"TokenNotText", R"({"token": 7})"},
                    KeptPlayerCase{"EmptyToken", R"({"token": ""})"},
                    KeptPlayerCase{"LineBreakInToken", R"({"token": "ab\r\nX-Forwarded-For: 1"})"},
                    KeptPlayerCase{"SpaceInToken", R"({"token": "ab cd"})"},
                    KeptPlayerCase{"TokenTooLong",
                                   R"({"token": ")" + std::string(600, 'a') + R"("})"}),
    testsupport::CaseName{});

TEST_F(OnlineReports, AnAnswerTheServiceDoesNotGiveKeepsTheReport) {
    SignInWithAReport();
    // Another server where the service should be (a proxy's page): the report waits.
    calls_.Answer(404, "<html><body>Not Found</body></html>");
    EXPECT_TRUE(fs::exists(Kept(kReportName)));
    EXPECT_EQ(Problems(), (Strings{"LOG WARNING GamesService: the online service's address "
                                   "answers as the service does not (404); the rounds wait on "
                                   "this machine"}));
    // Tried again after the wait; the service's own refusal ends it.
    now_ += 1s;
    run_->Run("frames 1");
    ASSERT_EQ(calls_.waiting.size(), 1u);
    calls_.Answer(422, R"({"error": "the recording was refused: it ends before its score"})");
    EXPECT_FALSE(fs::exists(Kept(kReportName)));
    EXPECT_EQ(Problems(), (Strings{"LOG WARNING GamesService: the online service refused a round "
                                   "(422: the recording was refused: it ends before its score)"}));
}

TEST_F(OnlineReports, ABusyServiceIsCalledAgainNoSoonerThanItAsked) {
    SignInWithAReport();
    calls_.Answer(
        online::Answer{429, R"({"error": "too many games from this player; slow down"})", 10s});
    EXPECT_EQ(Problems(), (Strings{"LOG WARNING GamesService: the online service is busy (429); "
                                   "the rounds wait on this machine"}));
    now_ += 9s;
    run_->Run("frames 1");
    EXPECT_TRUE(calls_.waiting.empty());
    now_ += 2s;
    run_->Run("frames 1");
    ASSERT_EQ(calls_.waiting.size(), 1u);
    EXPECT_EQ(calls_.waiting.front().call.path, "/v1/games");
}

TEST_F(OnlineReports, AnAchievementNoWonRoundTakesIsKeptAtOnce) {
    StartAgain();
    Record(Kept("recording.txt"));
    calls_.Answer(201, kPlayer);
    run_->Run("frames 1");
    game::Achievement::instance->UnlockAchievement(game::Achievement::Name::WinNovice);
    run_->Run("frames 1");
    // Kept before the game could end, and sent by the next one.
    ASSERT_EQ(KeptReports(), (Strings{kReportName}));
    run_->Restart();
    calls_.waiting.clear();
    run_->ToLobby();
    run_->Run("frames 1");
    ASSERT_FALSE(calls_.waiting.empty());
    const nlohmann::json sent = nlohmann::json::parse(calls_.waiting.front().call.body);
    EXPECT_EQ(calls_.waiting.front().call.path, "/v1/games");
    EXPECT_EQ(sent["scores"], nlohmann::json::array());
    EXPECT_EQ(sent["achievements"], nlohmann::json::array({GPGSIds::achievement_novice}));
    EXPECT_FALSE(sent["recording"].get<std::string>().empty());
}

TEST_F(OnlineReports, AReportTheFolderCannotKeepGoesFromMemory) {
    StartAgain();
    calls_.Answer(201, kPlayer);
    // The data folder is not the one the game started in any more: nothing more is kept.
    const fs::path folder = run_->session().options().dataFolder;
    const fs::path away = folder.string() + ".away";
    const fs::path recording = folder.string() + ".recording.txt";
    Record(recording);
    run_->Run("frames 1");
    fs::rename(folder, away);
    fs::create_directories(folder);
    run_->TakeLines();
    game::LeaderBoard::instance->UploadScore(4100);
    const Strings problems = Problems();
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_TRUE(problems[0].starts_with(
        "LOG ERROR GamesService: could not keep a report for the online service: "))
        << problems[0];
    EXPECT_TRUE(problems[0].ends_with("; it goes from memory, lost if the game ends first"));
    run_->Run("frames 1");
    ASSERT_EQ(calls_.waiting.size(), 1u);
    EXPECT_EQ(calls_.waiting.front().call.path, "/v1/games");
    const nlohmann::json sent = nlohmann::json::parse(calls_.waiting.front().call.body);
    EXPECT_EQ(sent["scores"], nlohmann::json::array({4100}));
    // Away at first, then taken: sent once more, then no more.
    calls_.Answer(0);
    now_ += 1s;
    run_->Run("frames 1");
    ASSERT_EQ(calls_.waiting.size(), 1u);
    calls_.Answer(200, R"({"game": 1, "scores": [4100], "achievements": []})");
    now_ += 1h;
    run_->Run("frames 2");
    EXPECT_TRUE(calls_.waiting.empty());
    run_->session().SetRecorder(nullptr);
    recorder_.reset();
    fs::remove_all(away);
    fs::remove(recording);
}

TEST_F(OnlineReports, WritesKilledHalfwayLeaveNothingBehind) {
    const Strings leftovers = {"online-report-000000003.json.tmp-4242-1",
                               "online-player.json.tmp-4242-2", "online-reads.json.tmp-4242-3"};
    for (const std::string& name : leftovers) {
        Keep(name, "half a file");
    }
    Keep(kReportName, kReport);
    StartAgain();
    for (const std::string& name : leftovers) {
        EXPECT_FALSE(fs::exists(Kept(name))) << name;
    }
    EXPECT_TRUE(fs::exists(Kept(kReportName)));
}

TEST_F(OnlineReports, AGameClosedWhileTheServiceIsAwayDoesNotWaitForIt) {
    SignInWithAReport();
    calls_.Answer(0);
    run_->Restart();
    EXPECT_EQ(calls_.waits, 0);
    EXPECT_TRUE(fs::exists(Kept(kReportName)));
}

}  // namespace
}  // namespace onlinetest
