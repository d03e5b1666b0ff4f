// The lobby in the window, in languages of three scripts: the title sign and the mode panel show
// their words in the language's own font.

#include <gtest/gtest.h>

#include <string>

#include "Driver/TemporaryFolder.h"
#include "WindowHarness.h"
#include "support/Files.h"

namespace window_test {
namespace {

constexpr SDL_Color kGold{0xf5, 0xc5, 0x42, 255};  // the title's letters
constexpr SDL_Color kInk{0x1e, 0x14, 0x10, 255};   // the mode's name on its plate

struct Region {
    float x, y, w, h;  // canvas units, centre and size
};
// Inside the title label and the name plate of the Easy panel, clear of the boards' frames.
constexpr Region kTitle{0, 652, 560, 160};
constexpr Region kNamePlate{0, -250, 380, 70};

std::size_t CountNear(const Screenshot& shot, Region r, SDL_Color colour, int tolerance) {
    const Pixel topLeft = CanvasToScreenshot(540, 960, r.x - r.w / 2, r.y + r.h / 2);
    const Pixel bottomRight = CanvasToScreenshot(540, 960, r.x + r.w / 2, r.y - r.h / 2);
    return shot.CountNear(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, colour, tolerance);
}

TEST(LobbyScreenshot, TheTitleAndTheModeNameAreDrawnInEnglishThaiAndKorean) {
    std::string titles[3];
    int i = 0;
    for (const char* language : {"English", "Thai", "Korean"}) {
        SCOPED_TRACE(language);
        driver::TemporaryFolder folder;
        const GameRun run = RunGame(folder.path(), {"--language", language, "--fast"},
                                    "until InLobby 10\nseconds 0.5\npress letterBtnOK\nframes 20\n"
                                    "screenshot lobby.png\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find("LOG ERROR"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("LOG WARNING Missing locale"), std::string::npos) << run.out;
        const Screenshot shot(folder.path() / "lobby.png");
        ASSERT_TRUE(shot.loaded());
        ASSERT_EQ(shot.width(), 540);
        // Without its words the regions hold none of these colours at all.
        EXPECT_GT(CountNear(shot, kTitle, kGold, 24), 1000u);
        EXPECT_GT(CountNear(shot, kNamePlate, kInk, 40), 150u);
        titles[i++] = testsupport::ReadFile(folder.path() / "lobby.png");
    }
    // Each language draws its own words.
    EXPECT_NE(titles[0], titles[1]);
    EXPECT_NE(titles[1], titles[2]);
}

}  // namespace
}  // namespace window_test
