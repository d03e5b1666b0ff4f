// Labels far larger than the screen (a language file gone wrong, thousands of combining marks)
// are drawn into a texture no larger than the screen, with one warning for the label, so the
// renderer never gets a texture it cannot hold.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Platform/Sdl/Affine.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/SdlTextLayout.h"
#include "Platform/Sdl/TextPainter.h"
#include "window/NoDeviceApplication.h"

namespace window_test {
namespace {

// Every label goes through the real painter over a software renderer that draws into a 360 by 640
// surface in memory. The fixture builds fonts, layout, painter and world on one log, whose sink
// gathers complaints in `warnings`. The test hangs each label under the world's root, gives it to
// the painter directly, and compares the size of the returned texture with the screen and the
// gathered lines with what is due.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

std::string Repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

class LongText : public ::testing::Test {
  protected:
    // TTF_Init comes first because SDL_ttf opens no font before it.
    LongText() {
        TTF_Init();
        log.SetSink([this](engine::LogLevel level, std::string_view text) {
            // Errors are gathered along with warnings, so the count of exactly one below also
            // fails on an error.
            if (level != engine::LogLevel::Info) {
                warnings.emplace_back(text);
            }
        });
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        fonts = std::make_unique<sdl::FontLibrary>(log);
        layout = std::make_unique<sdl::SdlTextLayout>(*fonts);
        painter = std::make_unique<sdl::TextPainter>(renderer, *fonts, *layout);
        world = std::make_unique<engine::World>(
            engine::WorldServices{log, store, resources, application, *layout});
        world->screen = {kWidth, kHeight};
    }
    ~LongText() override {
        // Reset by hand because members are destroyed only after this body, which would be after
        // TTF_Quit and the renderer's end. Users go before what they were built on: painter and
        // world before the layout, the layout before the fonts.
        painter.reset();
        world.reset();
        layout.reset();
        fonts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }

    // Declared first, so it is built before the store and the resources that take it and destroyed
    // after them.
    engine::Log log;
    std::vector<std::string> warnings;
    engine::KeyValueStore store{log, ""};
    engine::Resources resources{log, ARMWRESTLE_ASSET_DIR};
    NoDeviceApplication application;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::FontLibrary> fonts;
    std::unique_ptr<sdl::SdlTextLayout> layout;
    std::unique_ptr<sdl::TextPainter> painter;
    std::unique_ptr<engine::World> world;
};

TEST_F(LongText, ALabelLargerThanTheScreenIsCutToItWithOneWarning) {
    struct Case {
        const char* what;
        std::string words;
        bool wrap;
    };
    // The cases overflow in different directions: 400 times 14 characters make one unwrapped line
    // of 5600, far too wide, while 300 lines at font size 40 are far taller than 640.
    const Case cases[] = {
        // A thousand Thai letters carrying two thousand vowel and tone marks.
        {"combining marks", Repeated("\xE0\xB8\x81\xE0\xB8\xB4\xE0\xB9\x88", 1000), true},
        {"one long line", Repeated("Arm wrestling ", 400), false},
        {"many lines", Repeated("Tavern\n", 300), true},
        {"a long word that wraps", Repeated("W", 5000), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        engine::GameObject& label = world->root().AddChild(c.what);
        label.SetSize({300, 100});
        auto& text = label.AddComponent<engine::Text>();
        text.SetText(c.words);
        text.fontSize = 40;
        text.wrap = c.wrap;
        text.outlineWidth = 3;
        // A pixel a unit, the label at the screen's centre (the output's y points down).
        const sdl::Affine m{1, 0, 0, -1, kWidth / 2.0f, kHeight / 2.0f};
        // Three equal frames, since a warning given on each would make three, not one.
        for (int frame = 0; frame < 3; ++frame) {
            const auto placed = painter->Place(text, m, {1, 1, 1, 1});
            ASSERT_NE(placed.texture, nullptr);
            EXPECT_LE(placed.source.w, kWidth);
            EXPECT_LE(placed.source.h, kHeight);
            int w = 0;
            int h = 0;
            // A small source rectangle could still lie in an oversized texture, so SDL is asked
            // for the texture's own size too.
            ASSERT_EQ(SDL_QueryTexture(placed.texture, nullptr, nullptr, &w, &h), 0);
            EXPECT_LE(w, kWidth);
            EXPECT_LE(h, kHeight);
            painter->EndFrame();
        }
        ASSERT_EQ(warnings.size(), 1u);
        // The test relies on the word "cut" in the message; rewording the warning means changing
        // this line.
        EXPECT_NE(warnings[0].find("cut"), std::string::npos) << warnings[0];
        label.SetActive(false);
    }
    // A label that fits is drawn whole and says nothing.
    warnings.clear();
    engine::GameObject& label = world->root().AddChild("fits");
    label.SetSize({300, 100});
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("Tavern Arm Wrestling");
    text.fontSize = 40;
    const auto placed = painter->Place(text, sdl::Affine{1, 0, 0, -1, 180, 100}, {1, 1, 1, 1});
    ASSERT_NE(placed.texture, nullptr);
    // A floor where the cases above have ceilings: words drawn less than 300 wide would fail.
    EXPECT_GE(placed.source.w, 300);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace window_test
