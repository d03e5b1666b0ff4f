// The local games service's two screens in the window, from the records a player earned in
// earlier runs: the achievements with earned and locked medals, the board with its best scores;
// the back key takes each away again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Driver/TemporaryFolder.h"
#include "WindowHarness.h"
#include "support/Files.h"

namespace window_test {
namespace {

constexpr SDL_Color kBronze{0xd9, 0x8c, 0x4a, 255};  // the novice medal's face
constexpr SDL_Color kLocked{0x5a, 0x4a, 0x40, 255};  // a locked medal's face
constexpr SDL_Color kGold{0xf5, 0xc5, 0x42, 255};    // the scores' digits

struct Region {
    float x, y, w, h;  // canvas units, centre and size
};
// The medals of the first row (the novice's, earned) and of the third (the master's, locked).
constexpr Region kFirstMedal{-335, 495, 70, 70};
constexpr Region kThirdMedal{-335, 119, 70, 70};
// The score of the first place and of the fifth (empty: a dash).
constexpr Region kFirstScore{-60, 510, 260, 60};
constexpr Region kFifthScore{-60, -2, 260, 60};

std::size_t CountNear(const Screenshot& shot, Region r, SDL_Color colour, int tolerance) {
    const Pixel topLeft = CanvasToScreenshot(540, 960, r.x - r.w / 2, r.y + r.h / 2);
    const Pixel bottomRight = CanvasToScreenshot(540, 960, r.x + r.w / 2, r.y - r.h / 2);
    return shot.CountNear(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, colour, tolerance);
}

constexpr const char* kRecords =
    "armwrestle-games-service 1\n"
    "achievement CgkIM0XvqZjxTW3x 1718000000\n"
    "achievement CgkIptt0Azn0DNRU 1718200000\n"
    "score CgkIHzxgQA6TCvY4 48213 1718300000\n"
    "score CgkIHzxgQA6TCvY4 21007 1718100000\n";

constexpr const char* kScript =
    "until InLobby 10\nseconds 0.5\npress letterBtnOK\nframes 20\n"
    "call ShowAchievementsUI\nframes 2\nscreenshot achievements.png\nback\nframes 2\n"
    "call ShowBoard\nframes 2\nscreenshot leaderboard.png\nback\nframes 2\n"
    "screenshot lobby.png\n";

TEST(ServiceScreensScreenshot, ShowTheEarnedRecordsAndCloseOnTheBackKey) {
    driver::TemporaryFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data);
    testsupport::WriteFile(data / "games-service.txt", kRecords);
    const GameRun run = RunGame(folder.path(), {"--data", data.string(), "--fast"}, kScript);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("LOG ERROR"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("LOG WARNING games-service"), std::string::npos) << run.out;
    // Back in the lobby, which the back keys never reached.
    EXPECT_EQ(run.out.find("QUIT"), std::string::npos) << run.out;

    const Screenshot achievements(folder.path() / "achievements.png");
    const Screenshot leaderboard(folder.path() / "leaderboard.png");
    const Screenshot lobby(folder.path() / "lobby.png");
    ASSERT_TRUE(achievements.loaded());
    ASSERT_TRUE(leaderboard.loaded());
    ASSERT_TRUE(lobby.loaded());

    EXPECT_GT(CountNear(achievements, kFirstMedal, kBronze, 20), 300u);
    EXPECT_EQ(CountNear(achievements, kThirdMedal, kBronze, 20), 0u);
    EXPECT_GT(CountNear(achievements, kThirdMedal, kLocked, 20), 300u);

    EXPECT_GT(CountNear(leaderboard, kFirstScore, kGold, 30), 250u);
    EXPECT_LT(CountNear(leaderboard, kFifthScore, kGold, 30), 80u);
    EXPECT_LT(CountNear(leaderboard, kFirstMedal, kBronze, 20), 20u);

    // Shut, the lobby shows again: none of the screens' medals.
    EXPECT_LT(CountNear(lobby, kFirstMedal, kBronze, 20), 20u);
    EXPECT_LT(CountNear(lobby, kThirdMedal, kLocked, 20), 20u);
}

}  // namespace
}  // namespace window_test
