// The window itself under SDL's dummy video driver: the play area it keeps as it is resized.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "Engine/Log.h"
#include "Platform/Sdl/GameWindow.h"

namespace window_test {
namespace {

class GameWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};

// The interface is fitted to the first shape, so a resized window shows that shape, as large as
// it fits, with bars where it does not fill the window.
TEST_F(GameWindowTest, KeepsTheShapeItOpenedWithWhenResized) {
    struct Case {
        int openWidth, openHeight;
        int width, height;
        sdl::PlayArea area;
    };
    const Case cases[] = {
        {540, 1260, 540, 1260, {0, 0, 540, 1260}},     // 9:21, as opened
        {540, 960, 540, 1260, {0, 150, 540, 960}},     // 9:16 made taller
        {540, 1260, 720, 1260, {90, 0, 540, 1260}},    // 9:21 made wider
        {720, 960, 540, 960, {0, 120, 540, 720}},      // 3:4 made narrower
        {1600, 900, 1000, 1000, {125, 0, 750, 1000}},  // opened landscape: 3:4 from the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.openWidth) + "x" + std::to_string(c.openHeight) + " to " +
                     std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Log log;
        std::string error;
        auto window = sdl::GameWindow::Open(c.openWidth, c.openHeight, true, log, error);
        ASSERT_NE(window, nullptr) << error;
        SDL_SetWindowSize(SDL_RenderGetWindow(window->renderer()), c.width, c.height);
        SDL_PumpEvents();
        window->Refresh();
        ASSERT_EQ(window->outputWidth(), c.width);
        ASSERT_EQ(window->outputHeight(), c.height);
        EXPECT_EQ(window->area(), c.area);
    }
}

}  // namespace
}  // namespace window_test
