// The games service's screens as an online service fills them: the shared board's places with
// the names the service gave, the player's own place, the line that says the service cannot be
// reached, and names that are outside input shown as plain words that fit their label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "GPGSIds.h"
#include "GameRun.h"
#include "Scene/ServiceOverlays.h"
#include "Scene/ShownName.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using scene::BoardPlace;
using scene::ServiceLine;
using scene::SharedBoard;
using Strings = std::vector<std::string>;

class OnlineScreens : public testing::Test {
  protected:
    OnlineScreens() {
        run_.ToLobby();
        run_.TakeLines();
    }

    scene::ServiceOverlays& overlays() {
        return *static_cast<scene::ServiceOverlays*>(run_.session().index().serviceScreens);
    }
    engine::GameObject& Board(const char* overlay) { return *run_.object(overlay).Find("Board"); }
    const engine::GameObject& At(const char* overlay, const std::string& path) {
        const engine::GameObject* found = Board(overlay).Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string Text(const char* overlay, const std::string& path) {
        return At(overlay, path).GetComponent<engine::Text>()->text();
    }
    bool Shown(const char* overlay, const std::string& path) {
        return At(overlay, path).activeInHierarchy();
    }
    // The places as the board reads: name and score of each of the ten.
    Strings Places() {
        Strings places;
        for (int i = 1; i <= 10; ++i) {
            const std::string row = "Place" + std::to_string(i);
            places.push_back(Text("leaderboardOverlay", row + "/PlaceName") + "|" +
                             Text("leaderboardOverlay", row + "/PlacePoints"));
        }
        return places;
    }
    std::string DumpLine() {
        run_.Run("dump");
        for (const std::string& line : run_.TakeLines()) {
            if (line.starts_with("DUMP ")) {
                return line;
            }
        }
        return {};
    }

    GameRun run_;
};

SharedBoard ThreePlayers(std::optional<std::int64_t> playerRank,
                         std::optional<std::int64_t> playerScore) {
    SharedBoard board;
    board.top = {{1, "p1", "Iron Hilda 12", 48213},
                 {2, "p2", "Big Oskar 7", 30100},
                 {3, "p3", "Sly Fenna 3", 8250}};
    board.playerId = "me";
    board.playerName = "Quiet Tam 40";
    board.playerRank = playerRank;
    board.playerScore = playerScore;
    return board;
}

// The player's own place, whether or not it is among the best, and before any score.
struct PlayerCase {
    const char* name;
    std::optional<std::int64_t> rank;
    std::optional<std::int64_t> score;
    std::string shownRank;
    std::string shownScore;  // empty: "no score yet" instead
};

void PrintTo(const PlayerCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayerPlace : public OnlineScreens, public testing::WithParamInterface<PlayerCase> {};

TEST_P(PlayerPlace, ShowsBelowTheBestPlaces) {
    const PlayerCase& c = GetParam();
    overlays().ShowSharedBoard(ThreePlayers(c.rank, c.score), ServiceLine::Answered);
    EXPECT_TRUE(run_.object("leaderboardOverlay").activeInHierarchy());
    EXPECT_EQ(Places(), (Strings{"Iron Hilda 12|48213", "Big Oskar 7|30100", "Sly Fenna 3|8250",
                                 "|-", "|-", "|-", "|-", "|-", "|-", "|-"}));
    // This device's scores and days are not on the shared board.
    EXPECT_FALSE(Shown("leaderboardOverlay", "Place1/PlaceScore"));
    EXPECT_FALSE(Shown("leaderboardOverlay", "Place1/PlaceDay"));
    EXPECT_TRUE(Shown("leaderboardOverlay", "PlayerPlace/Row"));
    EXPECT_EQ(Text("leaderboardOverlay", "PlayerPlace/Row/PlayerRank"), c.shownRank);
    EXPECT_EQ(Text("leaderboardOverlay", "PlayerPlace/Row/PlayerName"), "Quiet Tam 40");
    EXPECT_EQ(Shown("leaderboardOverlay", "PlayerPlace/Row/PlayerScore"), !c.shownScore.empty());
    EXPECT_EQ(Shown("leaderboardOverlay", "PlayerPlace/Row/NoScore"), c.shownScore.empty());
    if (!c.shownScore.empty()) {
        EXPECT_EQ(Text("leaderboardOverlay", "PlayerPlace/Row/PlayerScore"), c.shownScore);
    }
    // The service answered: no line.
    EXPECT_FALSE(Shown("leaderboardOverlay", "ServiceLine"));
}

INSTANTIATE_TEST_SUITE_P(Ranks, PlayerPlace,
                         testing::Values(PlayerCase{"BeyondTheTen", 57, 1200, "57", "1200"},
                                         PlayerCase{"NoScoreYet", std::nullopt, std::nullopt, "-",
                                                    ""}),
                         testsupport::CaseName{});

TEST_F(OnlineScreens, ThePlayersOwnPlaceAmongTheBestIsMarked) {
    SharedBoard board = ThreePlayers(2, 30100);
    board.top[1].id = "me";
    overlays().ShowSharedBoard(board, ServiceLine::Answered);
    auto colour = [this](int place) {
        return At("leaderboardOverlay", "Place" + std::to_string(place) + "/PlaceName")
            .GetComponent<engine::Text>()
            ->color;
    };
    auto strip = [this](int place) {
        return At("leaderboardOverlay", "Place" + std::to_string(place) + "/Strip")
            .GetComponent<engine::Image>()
            ->color;
    };
    EXPECT_NE(colour(2), colour(1));
    EXPECT_EQ(colour(1), colour(3));
    EXPECT_EQ(strip(2), scene::ServiceOverlays::kOwnPlaceTint);
    EXPECT_EQ(strip(1), engine::Color{});
    EXPECT_EQ(Text("leaderboardOverlay", "PlayerPlace/Row/PlayerRank"), "2");
    // The next board, where the player has no place among the best, lights none.
    overlays().ShowSharedBoard(ThreePlayers(57, 1200), ServiceLine::Answered);
    EXPECT_EQ(strip(2), engine::Color{});
}

// What the line says, on both screens, and where the rows stand: close below the line whenever
// an online service is in use, so an answer coming in moves nothing.
struct LineCase {
    const char* name;
    ServiceLine line;
    bool lineShown;
    const char* label;  // the one of the line's labels that shows
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class Line : public OnlineScreens, public testing::WithParamInterface<LineCase> {};

TEST_P(Line, SaysWhenTheServiceCannotBeReached) {
    const LineCase& c = GetParam();
    struct Screen {
        const char* overlay;
        const char* firstRow;
        float aloneY;
    };
    for (const Screen& screen : {Screen{"achievementsOverlay", "Row0", 505},
                                 Screen{"leaderboardOverlay", "Place1", 530}}) {
        SCOPED_TRACE(screen.overlay);
        const std::vector<scene::ServiceAchievement> unlocked = {{GPGSIds::achievement_novice, 0}};
        const std::vector<scene::ServiceScore> best = {{4100, 1718000000}};
        if (std::string(screen.overlay) == "achievementsOverlay") {
            overlays().ShowAchievements(unlocked, c.line);
            // The service does not say when: no day.
            EXPECT_EQ(Text(screen.overlay, "Row0/EarnedDay"), "");
            EXPECT_EQ(Text(screen.overlay, "EarnedCount"), "1/7");
        } else {
            overlays().ShowLeaderboard(best, c.line);
            EXPECT_EQ(Text(screen.overlay, "Place1/PlaceScore"), "4100");
        }
        EXPECT_EQ(Shown(screen.overlay, "ServiceLine"), c.lineShown);
        for (const char* label : {"LastAnswer", "ThisDevice"}) {
            EXPECT_EQ(Shown(screen.overlay, std::string("ServiceLine/") + label),
                      c.label != nullptr && std::string(c.label) == label)
                << label;
        }
        const float y = At(screen.overlay, screen.firstRow).transform.localPosition.y;
        if (c.line == ServiceLine::None) {
            EXPECT_EQ(y, screen.aloneY);
        } else {
            EXPECT_LT(y, screen.aloneY);
        }
        const std::string dump = DumpLine();
        EXPECT_EQ(dump.find("\"onlineScreen\"") != std::string::npos, c.line != ServiceLine::None)
            << dump;
        run_.Run("back\nframes 1");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Line,
    testing::Values(LineCase{"NoOnlineService", ServiceLine::None, false, nullptr},
                    LineCase{"Answered", ServiceLine::Answered, false, nullptr},
                    LineCase{"LastAnswer", ServiceLine::LastAnswer, true, "LastAnswer"},
                    LineCase{"ThisDevice", ServiceLine::ThisDevice, true, "ThisDevice"}),
    testsupport::CaseName{});

TEST_F(OnlineScreens, AnAnswerComingInTakesTheOpenBoardsPlace) {
    overlays().ShowSharedBoard(ThreePlayers(std::nullopt, std::nullopt), ServiceLine::LastAnswer);
    EXPECT_TRUE(Shown("leaderboardOverlay", "ServiceLine/LastAnswer"));
    EXPECT_NE(DumpLine().find("\"onlineScreen\":{\"line\":\"LastAnswer\",\"shared\":true,"
                              "\"places\":[[1,\"Iron Hilda 12\",\"48213\"],"),
              std::string::npos);
    SharedBoard fresh = ThreePlayers(1, 50000);
    fresh.top.insert(fresh.top.begin(), {1, "me", "Quiet Tam 40", 50000});
    overlays().ShowSharedBoard(fresh, ServiceLine::Answered);
    EXPECT_FALSE(Shown("leaderboardOverlay", "ServiceLine"));
    EXPECT_EQ(Places()[0], "Quiet Tam 40|50000");
    EXPECT_EQ(Places()[3], "Sly Fenna 3|8250");
    const std::string dump = DumpLine();
    EXPECT_NE(dump.find("\"player\":[\"1\",\"Quiet Tam 40\",\"50000\"]"), std::string::npos)
        << dump;
}

// Names are the service's words: shown as plain text, tidied of what would not read as a name,
// and cut to fit their place on one line, in any script.
struct NameCase {
    const char* name;
    std::string raw;
    std::string shown;
    float size = scene::ServiceOverlays::kSmallestNameSize;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class ServiceName : public OnlineScreens, public testing::WithParamInterface<NameCase> {};

TEST_P(ServiceName, ShowsAsPlainWordsOnOneLine) {
    const NameCase& c = GetParam();
    SharedBoard board = ThreePlayers(std::nullopt, std::nullopt);
    board.top[0].name = c.raw;
    board.playerName = c.raw;
    overlays().ShowSharedBoard(board, ServiceLine::Answered);
    for (const char* path : {"Place1/PlaceName", "PlayerPlace/Row/PlayerName"}) {
        SCOPED_TRACE(path);
        auto& label =
            const_cast<engine::Text&>(*At("leaderboardOverlay", path).GetComponent<engine::Text>());
        EXPECT_EQ(label.text(), c.shown);
        EXPECT_EQ(label.lineCount(), 1);
        EXPECT_EQ(label.fontSize, c.size);
    }
}

// The board's name labels hold 370 canvas units. In the driver's estimate a letter is 0.55 of the
// font's size wide: 18 letters fit at 36, 24 at the smallest, 28; a cut name keeps 23 and the
// ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Names, ServiceName,
    testing::Values(
        NameCase{"Plain", "Brawny Barmaid 417", "Brawny Barmaid 417", 36},
        // A little too long: smaller, whole.
        NameCase{"Longer", "Copper Knuckle Jr 1234", "Copper Knuckle Jr 1234", 30},
        NameCase{"TooLong", "Bartholomew the Unbreakable 99", "Bartholomew the Unbreak\u2026"},
        NameCase{"OneLongWord", "Aaaaaaaaaaaaaaaaaaaaaaaaaaaa", "Aaaaaaaaaaaaaaaaaaaaaaa\u2026"},
        NameCase{"Korean", "무쇠팔 장사 12", "무쇠팔 장사 12", 36},
        // Thai marks take no room and stay on their letters; the name is cut between letters.
        NameCase{"Thai",
                 "\u0e01\u0e02\u0e04\u0e06\u0e07\u0e19\u0e31\u0e01\u0e21\u0e27\u0e22\u0e1c"
                 "\u0e39\u0e49\u0e22\u0e34\u0e48\u0e07\u0e43\u0e2b\u0e0d\u0e48\u0e41\u0e2b"
                 "\u0e48\u0e07\u0e42\u0e23\u0e07\u0e40\u0e15\u0e35\u0e4a\u0e22\u0e21",
                 "\u0e01\u0e02\u0e04\u0e06\u0e07\u0e19\u0e31\u0e01\u0e21\u0e27\u0e22\u0e1c"
                 "\u0e39\u0e49\u0e22\u0e34\u0e48\u0e07\u0e43\u0e2b\u0e0d\u0e48\u0e41\u0e2b"
                 "\u0e48\u0e07\u0e42\u0e23\u0e07\u0e40\u2026"},
        NameCase{"LinesAndControls", "Evil\nName\t\x1b[31m", "Evil Name [31m", 36},
        NameCase{"DirectionOverride", "\u202eGnik Eht", "Gnik Eht", 36},
        NameCase{"BadBytes", "Bad\xff\xfe Bytes", "Bad\ufffd\ufffd Bytes", 36},
        NameCase{"OnlySpaces", " \u3000\u200b ", "-", 36}),
    testsupport::CaseName{});

TEST(CleanName, KeepsAtMostTheLongestShownName) {
    const std::string name = scene::CleanName(std::string(500, 'x'));
    EXPECT_EQ(name, std::string(scene::kLongestShownName, 'x'));
}

}  // namespace
}  // namespace gametest
