// The renderer on an offscreen surface: transforms, fills, tints, pictures and their stand-ins,
// and the text layout with the real fonts.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Driver/TemporaryFolder.h"
#include "Engine/Animator.h"
#include "Engine/Image.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/PictureCache.h"
#include "Platform/Sdl/QuadLog.h"
#include "Platform/Sdl/RasterStore.h"
#include "Platform/Sdl/SceneDrawer.h"
#include "Platform/Sdl/SdlTextLayout.h"
#include "Platform/Sdl/TextPainter.h"
#include "Scene/AnimationKit.h"
#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"
#include "window/NoDeviceApplication.h"

namespace window_test {
namespace {

constexpr int kSide = 200;  // 20 pixels a world unit

// A world drawn by the window's renderer into a 200 x 200 surface.
class Drawing : public ::testing::Test {
  protected:
    Drawing() {
        TTF_Init();
        log.SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        fonts = std::make_unique<sdl::FontLibrary>(log);
        layout = std::make_unique<sdl::SdlTextLayout>(*fonts);
        world = std::make_unique<engine::World>(
            engine::WorldServices{log, store, resources, application, *layout});
        world->screen = {kSide, kSide};
    }
    ~Drawing() override {
        world.reset();
        drawer.reset();
        texts.reset();
        pictures.reset();
        layout.reset();
        fonts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
        SDL_Quit();  // also frees SDL's error text of this thread
    }

    // The first draw fixes where pictures come from (the game's art unless told otherwise).
    void Draw(const std::filesystem::path* art = nullptr) {
        if (!drawer) {
            pictures = std::make_unique<sdl::PictureCache>(
                renderer, log,
                art != nullptr ? *art : std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art");
            texts = std::make_unique<sdl::TextPainter>(renderer, *fonts, *layout);
            drawer = std::make_unique<sdl::SceneDrawer>(renderer, *pictures, *texts);
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        drawer->Draw(*world, {0, 0, kSide, kSide});
        SDL_RenderFlush(renderer);
    }

    // The pixel at (x, y) from the top-left corner.
    SDL_Color At(int x, int y) const {
        const Uint32 p = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
                255};
    }
    static bool Is(SDL_Color c, Uint8 r, Uint8 g, Uint8 b) {
        return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
    }

    // Turns `fist` drawn w x h units about (x, y) by 17.3 degrees in the scene and through SDL's
    // general copy, and holds the two alike.
    void ExpectTurnedAsSdlTurnsIt(float x, float y, float w, float h);

    engine::GameObject& Box(float x, float y, float w, float h) {
        engine::GameObject& object = world->root().AddChild("Box");
        object.SetLocalPosition({x, y, 0});
        object.SetSize({w, h});
        return object;
    }

    engine::Log log;
    std::vector<std::string> errors;
    engine::KeyValueStore store{log, ""};
    engine::Resources resources{log, ARMWRESTLE_ASSET_DIR};
    NoDeviceApplication application;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<sdl::FontLibrary> fonts;
    std::unique_ptr<sdl::SdlTextLayout> layout;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<sdl::PictureCache> pictures;
    std::unique_ptr<sdl::TextPainter> texts;
    std::unique_ptr<sdl::SceneDrawer> drawer;
};

TEST_F(Drawing, ChildrenFollowTheirParentsTurnScaleAndTint) {
    engine::GameObject& parent = Box(0, 0, 0, 0);
    parent.SetLocalRotation(90);  // counter-clockwise: the child's +x goes up
    parent.SetLocalScale({2, 2, 1});
    parent.SetTint({1, 1, 1, 1});
    engine::GameObject& child = parent.AddChild("Bar");
    child.SetLocalPosition({1, 0, 0});
    child.SetSize({2, 0.5f});
    child.SetTint({1, 0, 1, 1});
    child.AddComponent<engine::Image>().color = {1, 1, 0, 1};
    Draw();
    // Centre at world (0, 2): pixel (100, 60); 4 units long upright, 1 unit wide; red =
    // tint*colour.
    EXPECT_TRUE(Is(At(100, 60), 255, 0, 0));
    EXPECT_TRUE(Is(At(100, 25), 255, 0, 0));
    EXPECT_TRUE(Is(At(100, 95), 255, 0, 0));
    EXPECT_TRUE(Is(At(115, 60), 0, 0, 0));
    EXPECT_TRUE(Is(At(140, 100), 0, 0, 0));
}

TEST_F(Drawing, HiddenObjectsAndTheirChildrenAreNotDrawn) {
    engine::GameObject& hidden = Box(0, 0, 4, 4);
    hidden.AddComponent<engine::Image>().color = {1, 1, 1, 1};
    Box(0, 0, 2, 2).AddComponent<engine::Image>().color = {0, 0, 1, 1};
    hidden.AddChild("Child").SetSize({8, 8});
    hidden.GetChild(0).AddComponent<engine::Image>().color = {0, 1, 0, 1};
    hidden.SetActive(false);
    Draw();
    EXPECT_TRUE(Is(At(100, 100), 0, 0, 255));
    EXPECT_TRUE(Is(At(100, 70), 0, 0, 0));
    EXPECT_TRUE(Is(At(40, 40), 0, 0, 0));
}

TEST_F(Drawing, FillsShowTheirPart) {
    auto& bar = Box(0, 2, 8, 2).AddComponent<engine::Image>();
    bar.color = {0, 1, 0, 1};
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.fillOrigin = engine::FillOrigin::Right;
    bar.fillAmount = 0.25f;
    auto& dial = Box(0, -2, 4, 4).AddComponent<engine::Image>();
    dial.color = {0, 0, 1, 1};
    dial.fillMethod = engine::FillMethod::Radial360;
    dial.fillOrigin = engine::FillOrigin::Top;
    dial.fillAmount = 0.25f;
    Draw();
    // The bar spans pixels 20..180 at row 60: only its right quarter (140..180) is filled.
    EXPECT_TRUE(Is(At(160, 60), 0, 255, 0));
    EXPECT_TRUE(Is(At(120, 60), 0, 0, 0));
    // The dial spans 60..140 x 100..180: only its upper right quarter.
    EXPECT_TRUE(Is(At(120, 120), 0, 0, 255));
    EXPECT_TRUE(Is(At(80, 120), 0, 0, 0));
    EXPECT_TRUE(Is(At(120, 160), 0, 0, 0));
}

TEST_F(Drawing, PicturesFillTheirRectangleAndMissingOnesAreMagentaBoxes) {
    driver::TemporaryFolder art;
    std::ofstream(art.path() / "broken.svg") << "this is not a picture";
    std::ofstream(art.path() / "square.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 "
           "10\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#1b998b\"/></svg>";
    Box(-5, 0, 4, 10).AddComponent<engine::SpriteRenderer>().sprite =
        engine::AssetName::Of("square");
    Box(2, 3, 2, 2).AddComponent<engine::SpriteRenderer>().sprite =
        engine::AssetName::Of("no_such_picture");
    Box(2, -3, 2, 2).AddComponent<engine::SpriteRenderer>().sprite =
        engine::AssetName::Of("broken");
    Draw(&art.path());
    Draw();
    // A square picture stretched to a 4 x 10 rectangle covers all of it.
    EXPECT_TRUE(Is(At(2, 2), 0x1b, 0x99, 0x8b));
    EXPECT_TRUE(Is(At(38, 197), 0x1b, 0x99, 0x8b));
    EXPECT_TRUE(Is(At(42, 100), 0, 0, 0));
    EXPECT_TRUE(Is(At(140, 40), 255, 0, 255));
    EXPECT_TRUE(Is(At(140, 160), 255, 0, 255));
    // One line each, however often they are drawn (pictures are looked up from the top down).
    ASSERT_EQ(errors.size(), 2u);
    const bool missingFirst = errors[0].find("no_such_picture") != std::string::npos;
    EXPECT_NE(errors[missingFirst ? 0 : 1].find("no_such_picture"), std::string::npos);
    EXPECT_NE(errors[missingFirst ? 1 : 0].find("broken"), std::string::npos);
}

TEST_F(Drawing, FontsForEveryScript) {
    EXPECT_NE(fonts->FileOf(sdl::Script::Latin, true).find("DejaVuSans"), std::string::npos);
    EXPECT_NE(fonts->FileOf(sdl::Script::Cyrillic, false).find("DejaVuSans"), std::string::npos);
    EXPECT_NE(fonts->FileOf(sdl::Script::Thai, true).find("Loma"), std::string::npos);
    EXPECT_NE(fonts->FileOf(sdl::Script::Hangul, true).find("NanumGothic"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Drawing, LineCountFollowsTheWidthNotTheWindowScale) {
    struct Case {
        const char* words;
        float width;
        int lines;
    };
    const Case cases[] = {
        {"", 1000, 0},
        {"Tavern Arm Wrestling", 2000, 1},
        {"Tavern Arm Wrestling", 500, 2},
        {"Tavern Arm Wrestling", 380, 3},
        {"one\ntwo", 2000, 2},
        {"선술집 팔씨름 대회", 2000, 1},
        {"선술집 팔씨름 대회", 250, 3},
    };
    auto& text = Box(0, 0, 0, 100).AddComponent<engine::Text>();
    text.fontSize = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        text.SetText(c.words);
        text.gameObject().SetSize({c.width, 100});
        EXPECT_EQ(layout->CountLines(text), c.lines);
        // Twice the size in twice the width: the same lines.
        text.fontSize = 120;
        text.gameObject().SetSize({c.width * 2, 100});
        EXPECT_EQ(layout->CountLines(text), c.lines);
        text.fontSize = 60;
    }
    text.SetText("มวยปล้ำแขนในโรงเตี๊ยม");
    text.gameObject().SetSize({200, 100});
    EXPECT_GE(layout->CountLines(text), 3);
}

// The numbers of a round change many times a second: a timer in tenths, a tap counter, a bonus,
// drawn with a rim. Once each has been shown, drawing it with other digits takes no heap block
// (C libraries counted too), and it still shows.
TEST_F(Drawing, ANumberThatChangesTakesNoHeapBlock) {
    if (!testsupport::MallocsCounted()) {
        GTEST_SKIP() << "heap blocks are not counted under a sanitizer";
    }
    engine::GameObject& label = Box(0, 1, 160, 60);
    label.SetLocalScale({0.05f, 0.05f, 1});  // canvas-like units: 1 unit = 1 pixel
    auto& timer = label.AddComponent<engine::Text>();
    timer.fontSize = 60;
    timer.color = {1, 1, 1, 1};
    timer.outlineWidth = 4;
    timer.outlineColor = {0, 0, 0, 1};
    engine::GameObject& other = Box(0, -2, 160, 60);
    other.SetLocalScale({0.05f, 0.05f, 1});
    auto& counter = other.AddComponent<engine::Text>();
    counter.fontSize = 44;
    counter.wrap = false;
    struct Case {
        const char* first;
        const char* then;  // the same count of characters
    };
    for (const Case& c : {Case{"29.9", "23.4"}, Case{"17", "86"}, Case{"x1.5", "x2.1"}}) {
        SCOPED_TRACE(c.then);
        timer.SetText(c.first);
        counter.SetText(c.first);
        Draw();  // shown for the first time: its font and characters made
        std::uint64_t blocks = 0;
        for (const char* words : {c.then, c.first, c.then}) {
            timer.SetText(words);
            counter.SetText(words);
            const std::uint64_t before = testsupport::ThreadMallocs();
            Draw();
            blocks += testsupport::ThreadMallocs() - before;
        }
        EXPECT_EQ(blocks, 0u);
        int white = 0;
        for (int y = 60; y < 140; ++y) {
            for (int x = 0; x < kSide; ++x) {
                white += Is(At(x, y), 255, 255, 255) ? 1 : 0;
            }
        }
        EXPECT_GT(white, 200);
    }
}

TEST_F(Drawing, TextIsDrawnInItsColourAndAlignedInItsRectangle) {
    engine::GameObject& label = Box(0, 0, 180, 60);
    label.SetLocalScale({0.05f, 0.05f, 1});  // canvas-like units: 1 unit = 1 pixel
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("IIII");
    text.fontSize = 40;
    text.color = {1, 1, 1, 1};
    text.align = engine::TextAlign::Left;
    Draw();
    auto whiteIn = [&](int x0, int x1) {
        int count = 0;
        for (int y = 70; y < 130; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += Is(At(x, y), 255, 255, 255) ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(whiteIn(10, 60), 100);
    EXPECT_EQ(whiteIn(120, 200), 0);
    text.align = engine::TextAlign::Right;
    Draw();
    EXPECT_EQ(whiteIn(0, 80), 0);
    EXPECT_GT(whiteIn(140, 190), 100);
}

TEST_F(Drawing, UnseenPicturesAreNeitherDrawnNorRasterized) {
    driver::TemporaryFolder art;
    auto square = [&](const char* name, const char* fill, const char* opacity) {
        std::ofstream(art.path() / (std::string(name) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
               "viewBox=\"0 0 10 10\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" "
               "fill=\""
            << fill << "\" fill-opacity=\"" << opacity
            << "\"/><circle cx=\"5\" cy=\"5\" r=\"2\" fill=\"#000000\"/></svg>";
    };
    square("under", "#ff0000", "1");
    square("cover", "#1b998b", "1");
    square("glass", "#ffffff", "0.5");
    square("away", "#00ff00", "1");
    Box(0, 0, 4, 4).AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("under");
    Box(0, 0, 8, 8).AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("cover");
    Box(3, 3, 2, 2).AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("glass");
    Box(30, 0, 4, 4).AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("away");
    Draw(&art.path());
    // Only the cover and the half-clear square over it were rasterized and drawn.
    EXPECT_EQ(pictures->rasterized(), 2u);
    EXPECT_EQ(drawer->drawn(), 2u);
    EXPECT_EQ(drawer->skipped(), 2u);
    EXPECT_TRUE(Is(At(60, 100), 0x1b, 0x99, 0x8b));
    // Half white over the cover's teal.
    EXPECT_TRUE(Is(At(145, 25), 0x8d, 0xcc, 0xc5));
}

// A first frame of many new pictures (a new scale asks for all at once) makes each of them once,
// side by side, and draws them all.
TEST_F(Drawing, AFrameOfManyNewPicturesMakesEachOnce) {
    driver::TemporaryFolder art;
    constexpr int kAcross = 8;
    for (int i = 0; i < kAcross * kAcross; ++i) {
        const std::string name = "tile" + std::to_string(i);
        std::ofstream(art.path() / (name + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
               "viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#"
            << (i % 2 == 0 ? "ff0000" : "00ff00") << "\"/></svg>";
        const float x = -4.375f + 1.25f * static_cast<float>(i % kAcross);
        const float y = -4.375f + 1.25f * static_cast<float>(i / kAcross);
        Box(x, y, 1, 1).AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of(name);
    }
    Draw(&art.path());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(pictures->rasterized(), static_cast<std::size_t>(kAcross * kAcross));
    EXPECT_EQ(drawer->drawn(), static_cast<std::size_t>(kAcross * kAcross));
    EXPECT_TRUE(Is(At(12, 12), 0xff, 0, 0));    // the first tile's middle
    EXPECT_TRUE(Is(At(37, 12), 0, 0xff, 0));    // the second's
    EXPECT_TRUE(Is(At(187, 187), 0, 0xff, 0));  // the last's
    Draw(&art.path());
    EXPECT_EQ(pictures->rasterized(), static_cast<std::size_t>(kAcross * kAcross));
}

// Each half of a curtain lets light through at its inner edge, so neither hides anything alone;
// closed, their opaque parts together hide what lies behind, which is then neither rasterized
// nor drawn. Parted by a little, it is both.
TEST_F(Drawing, TheHalvesOfAClosedCurtainTogetherHideWhatLiesBehind) {
    driver::TemporaryFolder art;
    auto half = [&](const char* name, int solidX, int fringeX) {
        std::ofstream(art.path() / (std::string(name) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
               "viewBox=\"0 0 10 10\"><rect x=\""
            << solidX << "\" y=\"0\" width=\"8\" height=\"10\" fill=\"#aa0000\"/><rect x=\""
            << fringeX
            << "\" y=\"0\" width=\"2\" height=\"10\" fill=\"#aa0000\" fill-opacity=\"0.5\"/></svg>";
    };
    half("left", 0, 8);
    half("right", 2, 0);
    std::ofstream(art.path() / "behind.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
           "viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"5\" fill=\"#0000ff\"/></svg>";
    Box(0, 0, 6, 6).AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("behind");
    engine::GameObject& left = Box(-1.5f, 0, 6, 8);
    left.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("left");
    engine::GameObject& right = Box(1.5f, 0, 6, 8);
    right.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("right");
    // Closed: the opaque parts overlap by 0.6 units in the middle.
    Draw(&art.path());
    EXPECT_EQ(pictures->rasterized(), 2u);
    EXPECT_EQ(drawer->drawn(), 2u);
    EXPECT_TRUE(Is(At(100, 100), 0xaa, 0, 0));
    // Parted: a gap of 0.4 units between them, which only the fringes fill.
    left.SetLocalPosition({-2.5f, left.transform.localPosition.y, 0});
    right.SetLocalPosition({2.5f, right.transform.localPosition.y, 0});
    Draw(&art.path());
    EXPECT_EQ(pictures->rasterized(), 3u);
    EXPECT_EQ(drawer->drawn(), 3u);
    // A quarter of it through both fringes.
    EXPECT_NEAR(At(100, 100).b, 0x40, 4);
}

// Pictures copied pixel for pixel cover exactly what they fill: the stacked parts of a wall meet
// and hide what lies behind them together, and a picture half behind them is drawn only in the
// rows that show.
TEST_F(Drawing, StackedPartsOfAWallHideWhatLiesBehindAndCutWhatShowsAbove) {
    driver::TemporaryFolder art;
    auto picture = [&](const char* name, const char* fill, const char* opacity) {
        std::ofstream(art.path() / (std::string(name) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
               "viewBox=\"0 0 10 10\" preserveAspectRatio=\"none\"><rect width=\"10\" "
               "height=\"10\" fill=\""
            << fill << "\" fill-opacity=\"" << opacity
            << "\"/><rect x=\"4\" y=\"4\" width=\"2\" height=\"2\" fill=\"#000000\"/></svg>";
    };
    picture("wall", "#aa0000", "1");
    picture("wallMiddle", "#aa0000", "1");  // another picture: not the ends' raster, scaled
    picture("glass", "#ffffff", "0.5");
    Box(0, 0, 10, 10).AddComponent<engine::Image>().color = {0, 0, 1, 1};
    // Rows 0..120 of the 200, behind the wall's parts at 0..60, 60..140 and 140..200.
    Box(0, 2, 10, 6).AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("glass");
    engine::GameObject& top = Box(0, 3.5f, 10, 3);
    top.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("wall");
    Box(0, 0, 10, 4).AddComponent<engine::SpriteRenderer>().sprite =
        engine::AssetName::Of("wallMiddle");
    Box(0, -3.5f, 10, 3).AddComponent<engine::SpriteRenderer>().sprite =
        engine::AssetName::Of("wall");
    sdl::QuadLog quads;
    Draw(&art.path());
    drawer->SetQuadLog(&quads, {});
    Draw(&art.path());
    EXPECT_EQ(drawer->drawn(), 3u);
    EXPECT_EQ(drawer->skipped(), 2u);
    EXPECT_TRUE(Is(At(20, 30), 0xaa, 0, 0));
    EXPECT_TRUE(Is(At(20, 170), 0xaa, 0, 0));

    // The top part gone: the glass shows over the fill in rows 0..60 and is drawn in those only.
    top.SetActive(false);
    Draw(&art.path());
    ASSERT_EQ(drawer->drawn(), 4u);
    const sdl::QuadLog::Quad& glass = quads.quads()[1];
    EXPECT_EQ(glass.source.h, 60);
    EXPECT_EQ(glass.target.y, 0);
    EXPECT_EQ(glass.target.h, 60);
    EXPECT_TRUE(Is(At(20, 30), 0x80, 0x80, 0xff));
    EXPECT_TRUE(Is(At(20, 100), 0xaa, 0, 0));
}

// A large picture waiting far off the area (the open curtain) takes no memory: warmed with its
// screen it only goes into the store, and it is read from there once it moves towards the area,
// so it is at hand when it comes into sight. One waiting just past the edge is kept at hand.
TEST_F(Drawing, ALargePictureFarOffTheAreaIsKeptOnlyOnceItComesNearer) {
    // A larger area than the others', as small pictures are kept wherever they are.
    constexpr int kArea = 600;  // 60 pixels a world unit
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kArea, kArea, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    world->screen = {kArea, kArea};
    const sdl::PlayArea area{0, 0, kArea, kArea};
    driver::TemporaryFolder art;
    for (const char* name : {"far", "near"}) {
        std::ofstream(art.path() / (std::string(name) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
               "viewBox=\"0 0 10 10\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" "
               "fill=\"#aa0000\"/><circle cx=\"5\" cy=\"5\" r=\"3\" fill=\"#0000ff\"/><!-- "
            << name << " --></svg>";
    }
    sdl::RasterStore store(art.path() / "store");
    pictures = std::make_unique<sdl::PictureCache>(renderer, log, art.path(), &store);
    texts = std::make_unique<sdl::TextPainter>(renderer, *fonts, *layout);
    drawer = std::make_unique<sdl::SceneDrawer>(renderer, *pictures, *texts);
    auto draw = [&] {
        SDL_RenderClear(renderer);
        drawer->Draw(*world, area);
        SDL_RenderFlush(renderer);
        pictures->FinishWarming();
    };
    // Each 360 x 480 pixels: one 720 pixels past the area's right edge, one 24 past its left.
    engine::GameObject& far = Box(20, 0, 6, 8);
    far.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("far");
    engine::GameObject& near = Box(-8.4f, 0, 6, 8);
    near.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("near");
    draw();
    drawer->Warm(*world, area);
    pictures->FinishWarming();
    EXPECT_EQ(pictures->rasterized(), 2u);
    EXPECT_EQ(pictures->uploadedWarmed(), 1u);  // the near one
    // Held still far off, it stays in the store.
    draw();
    EXPECT_EQ(pictures->uploadedWarmed(), 1u);
    // Closing in, still off the area.
    far.SetLocalPosition({15, 0, 0});
    draw();
    EXPECT_EQ(pictures->uploadedWarmed(), 2u);
    // In sight: both at hand, neither made again.
    far.SetLocalPosition({2, 0, 0});
    near.SetLocalPosition({-2, 0, 0});
    draw();
    EXPECT_EQ(pictures->madeInFrames(), 0u);
    EXPECT_EQ(pictures->rasterized(), 2u);
    EXPECT_TRUE(Is(At(590, 300), 0xaa, 0, 0));
    EXPECT_TRUE(Is(At(10, 300), 0xaa, 0, 0));
    EXPECT_TRUE(Is(At(420, 300), 0, 0, 0xff));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A picture an animation swaps in while it sways (the crowd's moods) is drawn turned, and a
// turned picture wider than the area is rasterized at another size than an upright one: warmed
// as turned, it is at hand when it shows.
TEST_F(Drawing, APictureSwappedInWhileItSwaysIsWarmedAsItIsDrawn) {
    driver::TemporaryFolder art;
    for (const char* name : {"calm", "wild"}) {
        std::ofstream(art.path() / (std::string(name) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"10\" "
               "viewBox=\"0 0 30 10\"><rect x=\"1\" y=\"1\" width=\"28\" height=\"8\" "
               "fill=\"#336699\"/></svg>";
    }
    engine::GameObject& crowd = Box(0, 0, 15, 5);  // 300 pixels on a 200-pixel area
    crowd.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("calm");
    auto& animator = crowd.AddComponent<engine::Animator>(scene::Controller({
        scene::State("Calm", 1, true, "", {}),
        scene::State(
            "Wild", 1, true, "",
            {[] {
                 engine::AnimationTrack look =
                     scene::Keys("", engine::TrackProperty::Picture, {{0, 0}, {0.5f, 1}});
                 look.pictures = {engine::AssetName::Of("calm"), engine::AssetName::Of("wild")};
                 return look;
             }(),
             scene::Keys("", engine::TrackProperty::Rotation, {{0, -4}, {0.5f, 4}, {1, -4}})}),
    }));
    world->Begin();
    animator.Play("Calm");
    world->Step(0.1f);
    Draw(&art.path());
    drawer->Warm(*world, {0, 0, kSide, kSide});
    pictures->FinishWarming();
    const std::uint64_t made = pictures->madeInFrames();
    animator.Play("Wild");
    for (int i = 0; i < 30; ++i) {
        world->Step(0.02f);  // wild, and turned by a few degrees
    }
    Draw(&art.path());
    EXPECT_EQ(crowd.GetComponent<engine::SpriteRenderer>()->sprite, engine::AssetName::Of("wild"));
    EXPECT_EQ(pictures->madeInFrames(), made);
}

// A large picture a track swaps in (the crowd's other picture of a mood) is only stored when its
// screen is warmed; once its sibling shows, it is warmed at the size that one is drawn at, so
// the swap finds it at hand.
TEST_F(Drawing, APictureATrackSwapsToIsWarmedOnceItsSiblingShows) {
    constexpr int kArea = 600;  // 60 pixels a world unit
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kArea, kArea, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    world->screen = {kArea, kArea};
    const sdl::PlayArea area{0, 0, kArea, kArea};
    driver::TemporaryFolder art;
    for (const char* name : {"cheer", "cheer_2"}) {
        std::ofstream(art.path() / (std::string(name) + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
               "viewBox=\"0 0 10 10\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" "
               "fill=\"#aa0000\"/><!-- "
            << name << " --></svg>";
    }
    sdl::RasterStore store(art.path() / "store");
    pictures = std::make_unique<sdl::PictureCache>(renderer, log, art.path(), &store);
    texts = std::make_unique<sdl::TextPainter>(renderer, *fonts, *layout);
    drawer = std::make_unique<sdl::SceneDrawer>(renderer, *pictures, *texts);
    auto draw = [&] {
        SDL_RenderClear(renderer);
        drawer->Draw(*world, area);
        SDL_RenderFlush(renderer);
        pictures->FinishWarming();
    };
    engine::GameObject& crowd = Box(0, 0, 9.6f, 9.6f);  // 576 x 576 pixels
    crowd.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("cheer");
    auto& animator = crowd.AddComponent<engine::Animator>(scene::Controller({
        scene::State(
            "Cheer", 1, true, "", {[] {
                engine::AnimationTrack look =
                    scene::Keys("", engine::TrackProperty::Picture, {{0, 0}, {0.5f, 1}});
                look.pictures = {engine::AssetName::Of("cheer"), engine::AssetName::Of("cheer_2")};
                return look;
            }()}),
    }));
    world->Begin();
    animator.Play("Cheer");
    world->Step(0.1f);
    draw();
    drawer->Warm(*world, area);
    pictures->FinishWarming();
    draw();  // the first picture shows
    const std::uint64_t made = pictures->madeInFrames();
    for (int i = 0; i < 25; ++i) {
        world->Step(0.02f);
    }
    draw();  // swapped
    EXPECT_EQ(crowd.GetComponent<engine::SpriteRenderer>()->sprite,
              engine::AssetName::Of("cheer_2"));
    EXPECT_EQ(pictures->madeInFrames(), made);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A hidden part an animator of the screen switches on (the opponent's hand seen from its back)
// may show any moment: warmed with its screen, it is at hand when it does.
TEST_F(Drawing, APartAnAnimatorSwitchesOnIsWarmedAsAShownOne) {
    constexpr int kArea = 600;  // 60 pixels a world unit
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kArea, kArea, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    world->screen = {kArea, kArea};
    const sdl::PlayArea area{0, 0, kArea, kArea};
    driver::TemporaryFolder art;
    std::ofstream(art.path() / "back.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
           "viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#336699\"/></svg>";
    sdl::RasterStore store(art.path() / "store");
    pictures = std::make_unique<sdl::PictureCache>(renderer, log, art.path(), &store);
    texts = std::make_unique<sdl::TextPainter>(renderer, *fonts, *layout);
    drawer = std::make_unique<sdl::SceneDrawer>(renderer, *pictures, *texts);
    auto draw = [&] {
        SDL_RenderClear(renderer);
        drawer->Draw(*world, area);
        SDL_RenderFlush(renderer);
        pictures->FinishWarming();
    };
    engine::GameObject& grip = Box(0, 0, 1, 1);
    // The picture sits on a child of the part switched, as on a pivoted piece.
    engine::GameObject& back = grip.AddChild("Back");
    back.AddChild("Piece").SetSize({5, 5});  // 300 x 300 pixels
    back.Find("Piece")->AddComponent<engine::SpriteRenderer>().sprite =
        engine::AssetName::Of("back");
    back.SetActive(false);
    auto& animator = grip.AddComponent<engine::Animator>(scene::Controller({
        scene::State("Over", 1, false, "",
                     {scene::Keys("Back", engine::TrackProperty::Active, {{0, 0}, {0.5f, 1}})}),
    }));
    world->Begin();
    animator.Play("Over");
    world->Step(0.02f);
    draw();
    drawer->Warm(*world, area);
    pictures->FinishWarming();
    const std::uint64_t made = pictures->madeInFrames();
    // However long the screen shows before it switches the part on.
    animator.speed = 0;
    for (int i = 0; i < 400; ++i) {
        world->Step(0.02f);
        draw();
    }
    animator.speed = 1;
    for (int i = 0; i < 30; ++i) {
        world->Step(0.02f);
    }
    ASSERT_TRUE(back.activeSelf());
    draw();
    EXPECT_NE(drawer->drawn(), 0u);
    EXPECT_EQ(pictures->madeInFrames(), made);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A particle effect's picture shows the moment the effect plays (the opponent's sweat): warmed
// with its screen, it is at hand then.
TEST_F(Drawing, AParticleEffectsPictureIsWarmedBeforeItPlays) {
    driver::TemporaryFolder art;
    std::ofstream(art.path() / "drop.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
           "viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#336699\"/></svg>";
    auto& effect = Box(0, 0, 1, 1).AddComponent<engine::ParticleEffect>();
    effect.sprite = engine::AssetName::Of("drop");
    effect.particleSize = 2;
    effect.speed = 0;
    effect.gravity = 0;
    world->Begin();
    world->Step(0.1f);
    Draw(&art.path());
    drawer->Warm(*world, {0, 0, kSide, kSide});
    pictures->FinishWarming();
    const std::uint64_t made = pictures->madeInFrames();
    effect.Play();
    world->Step(0.2f);
    Draw(&art.path());
    EXPECT_NE(drawer->drawn(), 0u) << "a drop shows";
    EXPECT_EQ(pictures->madeInFrames(), made);
}

// A turned sprite on the software renderer is turned by our own code into a kept raster; it must
// look as SDL's own turning of the same picture does.
void Drawing::ExpectTurnedAsSdlTurnsIt(float x, float y, float w, float h) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    engine::GameObject& arm = Box(x, y, w, h);
    arm.SetLocalRotation(17.3f);
    arm.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("fist");
    Draw();
    Draw();  // the second frame comes from the kept raster
    std::vector<Uint32> ours(static_cast<std::size_t>(kSide * kSide));
    for (int i = 0; i < kSide * kSide; ++i) {
        ours[static_cast<std::size_t>(i)] = static_cast<const Uint32*>(surface->pixels)[i];
    }
    // The same picture through SDL's general copy.
    const float pixelsWide = w * 20;
    const float pixelsHigh = h * 20;
    const auto* picture = pictures->Get(engine::AssetName::Of("fist"), pixelsWide, pixelsHigh);
    ASSERT_NE(picture, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(picture->texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(picture->texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(picture->texture.get(), 255);
    const SDL_FRect dst{kSide / 2.0f + x * 20 - pixelsWide / 2,
                        kSide / 2.0f - y * 20 - pixelsHigh / 2, pixelsWide, pixelsHigh};
    SDL_RenderCopyExF(renderer, picture->texture.get(), nullptr, &dst, -17.3, nullptr,
                      SDL_FLIP_NONE);
    SDL_RenderFlush(renderer);
    int far = 0;
    int covered = 0;
    for (int py = 1; py + 1 < kSide; ++py) {
        for (int px = 1; px + 1 < kSide; ++px) {
            const SDL_Color sdl = At(px, py);
            if (sdl.r + sdl.g + sdl.b > 60) {
                ++covered;
            }
            // Edges may land a pixel apart: compare with the nearest of our pixels around.
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const Uint32 p = ours[static_cast<std::size_t>((py + dy) * kSide + px + dx)];
                    const int d = std::max({std::abs(static_cast<int>((p >> 16) & 255) - sdl.r),
                                            std::abs(static_cast<int>((p >> 8) & 255) - sdl.g),
                                            std::abs(static_cast<int>(p & 255) - sdl.b)});
                    best = std::min(best, d);
                }
            }
            if (best > 24) {
                ++far;
            }
        }
    }
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    EXPECT_GT(covered, 4000);
    // Both filter, a little differently at thin edges; turned the wrong way, mirrored or moved
    // by a pixel or two, a third of the picture would differ.
    EXPECT_LT(far, covered / 20) << far << " of " << covered;
}

TEST_F(Drawing, TurnedSpritesLookAsSdlTurnsThem) {
    ExpectTurnedAsSdlTurnsIt(0, 0, 6, 8);
}

// A large one is turned only where the screen shows it: past its left and upper edges here.
TEST_F(Drawing, ALargeTurnedSpritePastTheScreensEdgeLooksAsSdlTurnsIt) {
    ExpectTurnedAsSdlTurnsIt(-3, 2.5f, 9, 11);
}

// A large turned picture whose lower part an opaque fill above hides is turned and copied only
// down to the fill, and looks the same above it.
TEST_F(Drawing, ALargeTurnedSpriteIsTurnedOnlyDownToWhatCoversIt) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    engine::GameObject& crowd = Box(0, 0, 9, 9);
    crowd.SetLocalRotation(6);
    crowd.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("fist");
    engine::GameObject& table = Box(0, -4, 12, 6);  // rows 120..240: past the screen's edges
    auto& fill = table.AddComponent<engine::Image>();
    fill.color = {0, 0.5f, 0, 1};
    sdl::QuadLog quads;
    Draw();
    drawer->SetQuadLog(&quads, {});
    Draw();
    ASSERT_EQ(quads.quads().size(), 2u);
    const sdl::QuadLog::Quad& turned = quads.quads()[0];
    EXPECT_EQ(turned.kind, sdl::QuadLog::Kind::Copy);
    EXPECT_LE(turned.target.y + turned.target.h, 122);
    std::vector<Uint32> cut(static_cast<std::size_t>(kSide * 120));
    std::memcpy(cut.data(), surface->pixels, cut.size() * 4);
    // Without the fill the whole box is turned; above the fill's rows it is the same.
    table.SetActive(false);
    Draw();
    EXPECT_GT(quads.quads()[0].target.y + quads.quads()[0].target.h, 190);
    EXPECT_EQ(std::memcmp(cut.data(), surface->pixels, cut.size() * 4), 0);
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
}

// SDL's software blitter sets a texture up anew, with a heap block, whenever the way it is
// copied changes (tinted or not, faded or not): a turned raster is only ever copied one way.
TEST_F(Drawing, TurnedPicturesTintedOrFadedInTurnTakeNoHeapBlock) {
    if (!testsupport::MallocsCounted()) {
        GTEST_SKIP() << "heap blocks are not counted under a sanitizer";
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Two of the same picture at one size and angle, one of them fading; a third flashing red.
    engine::GameObject& plain = Box(-3, 2, 4, 4);
    engine::GameObject& fading = Box(3, 2, 4, 4);
    engine::GameObject& flashing = Box(0, -3, 4, 4);
    for (engine::GameObject* object : {&plain, &fading, &flashing}) {
        object->SetLocalRotation(12);
        object->AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("fist");
    }
    auto frame = [&](int i) {
        fading.SetTint({1, 1, 1, 0.5f + 0.05f * static_cast<float>(i % 4)});
        flashing.SetTint(i % 2 == 0 ? engine::Color{1, 0.3f, 0.3f, 1} : engine::Color{});
        Draw();
    };
    for (int i = 0; i < 4; ++i) {
        frame(i);  // every way each is drawn met once
    }
    const std::uint64_t before = testsupport::ThreadMallocs();
    for (int i = 4; i < 12; ++i) {
        frame(i);
    }
    EXPECT_EQ(testsupport::ThreadMallocs() - before, 0u);
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    EXPECT_FALSE(Is(At(160, 60), 0, 0, 0));  // the fading one is still there
}

// A glow that pulses about its raster's size is copied at that size in some frames and scaled in
// others, and two fade in and out: none of it takes a heap block once each way is met.
TEST_F(Drawing, PicturesPulsingAboutTheirSizeTakeNoHeapBlock) {
    if (!testsupport::MallocsCounted()) {
        GTEST_SKIP() << "heap blocks are not counted under a sanitizer";
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    engine::GameObject& glow = Box(-2, 2, 2, 2);
    glow.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("lamp_glow");
    engine::GameObject& fading = Box(2, -2, 2, 2);
    fading.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("star_on");
    constexpr std::array<float, 6> kScales{1, 1.05f, 1, 1.1f, 1.06f, 1};
    auto frame = [&](std::size_t i) {
        const float s = kScales[i % kScales.size()];
        glow.SetLocalScale({s, s, 1});
        fading.SetLocalScale({s, s, 1});
        fading.SetTint({1, 1, 1, i % 4 < 2 ? 1 : 0.6f});
        Draw();
    };
    for (std::size_t i = 0; i < 12; ++i) {
        frame(i);
    }
    const std::uint64_t before = testsupport::ThreadMallocs();
    for (std::size_t i = 12; i < 36; ++i) {
        frame(i);
    }
    EXPECT_EQ(testsupport::ThreadMallocs() - before, 0u);
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
}

// A label that shrinks (a speech bubble going) is drawn from its rendering, not shaped again at
// every size it passes; once it holds a smaller size it is rendered at that size.
TEST_F(Drawing, AShrinkingLabelIsNotShapedAgainAsItShrinks) {
    if (!testsupport::MallocsCounted()) {
        GTEST_SKIP() << "heap blocks are not counted under a sanitizer";
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    engine::GameObject& bubble = Box(0, 0, 150, 90);
    auto& words = bubble.AddComponent<engine::Text>();
    words.SetText("The mask never loses! Never!");
    words.fontSize = 30;
    words.color = {1, 1, 1, 1};
    words.outlineWidth = 3;
    words.outlineColor = {0, 0, 0, 1};
    auto scale = [&](float s) { bubble.SetLocalScale({0.05f * s, 0.05f * s, 1}); };
    scale(1);
    Draw();
    Draw();
    std::uint64_t blocks = 0;
    int lit = 0;
    for (int i = 1; i <= 10; ++i) {
        scale(1 - 0.09f * static_cast<float>(i));
        const std::uint64_t before = testsupport::ThreadMallocs();
        Draw();
        // The first smaller frame makes the texture its copies are scaled into.
        blocks += i > 1 ? testsupport::ThreadMallocs() - before : 0;
        if (i == 3) {
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    lit += Is(At(x, y), 255, 255, 255) ? 1 : 0;
                }
            }
        }
    }
    EXPECT_EQ(blocks, 0u);
    EXPECT_GT(lit, 100);  // drawn, smaller, from the larger rendering
    // Held at the smallest size, it comes to be rendered at its own size.
    std::uint64_t settled = 0;
    for (int i = 0; i < 40; ++i) {
        const std::uint64_t before = testsupport::ThreadMallocs();
        Draw();
        settled += testsupport::ThreadMallocs() - before;
    }
    EXPECT_GT(settled, 0u);
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
}

TEST_F(Drawing, AFrameOnceDrawnAllocatesNothing) {
    Box(-2, 2, 4, 4).AddComponent<engine::SpriteRenderer>().sprite =
        engine::AssetName::Of("star_on");
    engine::GameObject& turning = Box(2, 2, 3, 3);
    turning.AddComponent<engine::SpriteRenderer>().sprite = engine::AssetName::Of("fist");
    auto& dial = Box(0, -2, 4, 4).AddComponent<engine::Image>();
    dial.fillMethod = engine::FillMethod::Radial360;
    dial.fillAmount = 0.6f;
    engine::GameObject& label = Box(0, 0, 180, 60);
    label.SetLocalScale({0.05f, 0.05f, 1});
    label.AddComponent<engine::Text>().SetText("선술집 팔씨름");
    Draw();
    Draw();
    testsupport::AllocationScope scope;
    for (int frame = 0; frame < 10; ++frame) {
        turning.SetLocalRotation(static_cast<float>(frame) * 3);
        dial.fillAmount = 0.1f * static_cast<float>(frame);
        Draw();
    }
    EXPECT_EQ(scope.Count(), 0u);
}

}  // namespace
}  // namespace window_test
