// The game in windows of 3:4, 9:16 and 9:21: the play area is the whole window, and every
// button of the lobby and of the pause window is drawn inside it, where the scene puts it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/TextLayout.h"
#include "Engine/World.h"
#include "Scene/GameHooks.h"
#include "WindowHarness.h"
#include "support/CaseName.h"
#include "window/NoDeviceApplication.h"

namespace window_test {
namespace {

constexpr SDL_Color kBrass{0xf5, 0xc5, 0x42, 255};
constexpr SDL_Color kBrassShade{0xc9, 0x96, 0x2a, 255};

// A button's rectangle in a screenshot (top-left origin).
struct Rect {
    std::string name;
    int x0, y0, x1, y1;
};

// The same scene the window shows, played headless on a screen of the window's size to the same
// point, and the rectangles of the pressable brass buttons of one of its layers.
std::vector<Rect> ButtonsOf(int width, int height, const std::string& script,
                            const std::string& layer) {
    NoDeviceApplication device;
    engine::EstimatedTextLayout layout;
    driver::SessionOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    driver::Session session(options, scene::MakeGameHooks(),
                            {device, layout, [](std::string_view) {}});
    std::string error;
    driver::ScriptRunner runner(session, [&error](std::string_view line) { error = line; });
    std::istringstream in(script);
    EXPECT_EQ(runner.Run(in), driver::ScriptRunner::kCompleted) << error;

    std::vector<Rect> rects;
    engine::World& world = session.world();
    const float pixelsPerUnit = 1 / world.camera.WorldUnitsPerPixel();
    std::vector<const engine::GameObject*> open{world.root().Find("Canvas/" + layer)};
    while (!open.empty()) {
        const engine::GameObject& object = *open.back();
        open.pop_back();
        if (!object.activeSelf()) {
            continue;
        }
        const auto* button = object.GetComponent<engine::Button>();
        const auto* face = object.GetComponent<engine::Image>();
        if (button != nullptr && button->pressable() && face != nullptr &&
            face->sprite.str().starts_with("button_")) {
            float x = 0;
            float y = 0;
            button->ScreenCentre(x, y);
            const float w = object.transform.size.x * object.WorldScale().x * pixelsPerUnit / 2;
            const float h = object.transform.size.y * object.WorldScale().y * pixelsPerUnit / 2;
            rects.push_back({object.name(), static_cast<int>(x - w),
                             static_cast<int>(height - y - h), static_cast<int>(x + w),
                             static_cast<int>(height - y + h)});
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            open.push_back(&object.GetChild(i));
        }
    }
    return rects;
}

struct Shape {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Shape& s, std::ostream* out) {
    *out << s.name;
}

class WindowShape : public testing::TestWithParam<Shape> {};

TEST_P(WindowShape, EveryButtonIsDrawnInsideTheWindow) {
    const Shape& s = GetParam();
    // A first start greets the player with a letter over the lobby; read, it is closed.
    const std::string lobby = "until InLobby 10\nseconds 1\npress letterBtnOK\nseconds 0.5\n";
    const std::string pause =
        lobby + "press lobbyBtnStart\nuntil Playing 10\nseconds 0.5\npress btnPause\nseconds 0.5\n";
    driver::TemporaryFolder folder;
    const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    const GameRun run = RunGame(
        folder.path(), {"--fast", "--screen", size},
        lobby + "screenshot lobby.png\n" + pause.substr(lobby.size()) + "screenshot pause.png\n");
    ASSERT_EQ(run.status, 0) << run.err;
    struct Photo {
        const char* file;
        const std::string& script;
        const char* layer;
        std::size_t buttons;  // at least
    };
    for (const Photo& photo :
         {Photo{"lobby.png", lobby, "lobbyUI", 10}, Photo{"pause.png", pause, "pauseUI", 5}}) {
        SCOPED_TRACE(photo.file);
        const Screenshot shot(folder.path() / photo.file);
        ASSERT_TRUE(shot.loaded());
        ASSERT_EQ(shot.width(), s.width);  // the play area is the whole window
        ASSERT_EQ(shot.height(), s.height);
        const std::vector<Rect> buttons = ButtonsOf(s.width, s.height, photo.script, photo.layer);
        EXPECT_GE(buttons.size(), photo.buttons);
        for (const Rect& r : buttons) {
            SCOPED_TRACE(r.name);
            EXPECT_GE(r.x0, 0);
            EXPECT_GE(r.y0, 0);
            EXPECT_LE(r.x1, s.width);
            EXPECT_LE(r.y1, s.height);
            // Its brass rim is drawn there.
            const std::size_t area = static_cast<std::size_t>((r.x1 - r.x0) * (r.y1 - r.y0));
            const std::size_t brass = shot.CountNear(r.x0, r.y0, r.x1, r.y1, kBrass, 12) +
                                      shot.CountNear(r.x0, r.y0, r.x1, r.y1, kBrassShade, 12);
            EXPECT_GT(brass, area / 20) << brass << " of " << area;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShape,
                         testing::Values(Shape{"ThreeFour", 720, 960},
                                         Shape{"NineSixteen", 540, 960},
                                         Shape{"NineTwentyOne", 540, 1260}),
                         testsupport::CaseName{});

}  // namespace
}  // namespace window_test
