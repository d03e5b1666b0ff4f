// A won round's score panel in the window, in languages of three scripts: the rows' names show
// their words in the language's own font inside the board.

#include <gtest/gtest.h>

#include <string>

#include "Driver/TemporaryFolder.h"
#include "WindowHarness.h"

namespace window_test {
namespace {

constexpr SDL_Color kCream{0xf4, 0xe4, 0xc1, 255};  // the rows' names

struct Region {
    float x, y, w, h;  // canvas units, centre and size
};
// The left part of the tap-rate and bonus rows of a round without fists, where the names are
// written; the strips behind them are dark wood, so cream there is lettering.
constexpr Region kTapsName{-230, 260, 240, 60};
constexpr Region kBonusName{-230, 60, 240, 60};

std::size_t CountNear(const Screenshot& shot, Region r, SDL_Color colour, int tolerance) {
    const Pixel topLeft = CanvasToScreenshot(540, 960, r.x - r.w / 2, r.y + r.h / 2);
    const Pixel bottomRight = CanvasToScreenshot(540, 960, r.x + r.w / 2, r.y - r.h / 2);
    return shot.CountNear(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, colour, tolerance);
}

// The pixels of a region, to tell one language's lettering from another's.
std::string PixelsOf(const Screenshot& shot, Region r) {
    const Pixel topLeft = CanvasToScreenshot(540, 960, r.x - r.w / 2, r.y + r.h / 2);
    const Pixel bottomRight = CanvasToScreenshot(540, 960, r.x + r.w / 2, r.y - r.h / 2);
    std::string bytes;
    for (int y = topLeft.y; y < bottomRight.y; ++y) {
        for (int x = topLeft.x; x < bottomRight.x; ++x) {
            const SDL_Color c = shot.At(x, y);
            bytes += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
        }
    }
    return bytes;
}

// The first Easy round won by fast tapping, photographed once the board has counted up.
constexpr const char* kWin =
    "until InLobby 10\nseconds 0.5\npress letterBtnOK\npress lobbyBtnStart\nuntil Playing 10\n"
    "taps 20 4\nuntil Result 5\nseconds 2.5\nscreenshot score.png\n";

TEST(ScorePanelScreenshot, TheRowsAreNamedInEnglishThaiAndKorean) {
    std::string names[3];
    int i = 0;
    for (const char* language : {"English", "Thai", "Korean"}) {
        SCOPED_TRACE(language);
        driver::TemporaryFolder folder;
        const GameRun run = RunGame(folder.path(), {"--language", language, "--fast"}, kWin);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("STATE Result"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("LOG ERROR"), std::string::npos) << run.out;
        const Screenshot shot(folder.path() / "score.png");
        ASSERT_TRUE(shot.loaded());
        ASSERT_EQ(shot.width(), 540);
        EXPECT_GT(CountNear(shot, kTapsName, kCream, 40), 60u);
        EXPECT_GT(CountNear(shot, kBonusName, kCream, 40), 60u);
        names[i++] = PixelsOf(shot, kTapsName);
    }
    // Each language letters the row in its own words.
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[1], names[2]);
    EXPECT_NE(names[0], names[2]);
}

}  // namespace
}  // namespace window_test
