// An open window dims what it blocks: behind the letter, the etc window, the reset question and
// the games service's screens, the lobby's buttons read dark, on screens of every shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Driver/TemporaryFolder.h"
#include "WindowHarness.h"
#include "support/CaseName.h"

namespace window_test {
namespace {

// The brightest red in the screenshot's bottom rows, where the lobby's corner buttons stand
// below every window's board (their brass rims are the brightest thing there).
int BrightestRedAtTheBottom(const Screenshot& shot, int rows) {
    int brightest = 0;
    for (int y = shot.height() - rows; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            brightest = std::max<int>(brightest, shot.At(x, y).r);
        }
    }
    return brightest;
}

struct Shape {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Shape& s, std::ostream* out) {
    *out << s.name;
}

class WindowShade : public testing::TestWithParam<Shape> {};

TEST_P(WindowShade, AnOpenWindowDimsTheLobbysButtons) {
    const Shape& s = GetParam();
    driver::TemporaryFolder folder;
    const GameRun run =
        RunGame(folder.path(),
                {"--fast", "--screen", std::to_string(s.width) + "x" + std::to_string(s.height)},
                "until InLobby 10\nseconds 1\nscreenshot letter.png\n"
                "press letterBtnOK\nseconds 1\nscreenshot lobby.png\n"
                "call OpenWindow_ETC\nseconds 1\nscreenshot etc.png\n"
                "press etcBtnOK\nseconds 0.5\n"
                "call ButtonResetGame\nseconds 1\nscreenshot reset.png\n"
                "press messageBtnNo\nseconds 0.5\n"
                "call ShowAchievementsUI\nseconds 0.5\nscreenshot achievements.png\n"
                "back\nseconds 0.5\n"
                "call ShowBoard\nseconds 0.5\nscreenshot leaderboard.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The bottom 30 rows of a 9:16 screen of 960; as many canvas units on the others.
    const int rows = 30 * s.width / 540;
    const Screenshot lobby(folder.path() / "lobby.png");
    ASSERT_TRUE(lobby.loaded());
    EXPECT_GT(BrightestRedAtTheBottom(lobby, rows), 200);  // the brass shines when nothing blocks
    for (const char* window : {"letter", "etc", "reset", "achievements", "leaderboard"}) {
        SCOPED_TRACE(window);
        const Screenshot shot(folder.path() / (std::string(window) + ".png"));
        ASSERT_TRUE(shot.loaded());
        EXPECT_LE(BrightestRedAtTheBottom(shot, rows), 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShade,
                         testing::Values(Shape{"ThreeFour", 720, 960},
                                         Shape{"NineSixteen", 540, 960},
                                         Shape{"NineTwentyOne", 540, 1260}),
                         testsupport::CaseName{});

}  // namespace
}  // namespace window_test
