// The pictures of a closing screen go at the change of screen, while what the screens now up
// want stays, though the curtain over the change hid both in the last frame. A picture larger
// than the screen that shakes keeps its one raster while the raster holds the part seen. A
// picture growing through sizes shows another size of itself while each is made beside.

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <memory>
#include <string>

#include "Driver/TemporaryFolder.h"
#include "Engine/AssetName.h"
#include "Engine/Log.h"
#include "Platform/Sdl/PictureCache.h"

namespace window_test {
namespace {

// A cache on a software renderer, its pictures written into a folder of its own.
class PictureCacheTest : public ::testing::Test {
  protected:
    PictureCacheTest()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~PictureCacheTest() override {
        pictures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }

    void Write(const std::string& name, const std::string& svg) {
        std::ofstream(art.path() / (name + ".svg")) << svg;
    }
    sdl::PictureCache& Cache() {
        pictures = std::make_unique<sdl::PictureCache>(renderer, log, art.path());
        return *pictures;
    }

    driver::TemporaryFolder art;
    engine::Log log;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<sdl::PictureCache> pictures;
};

TEST_F(PictureCacheTest, AChangeOfScreenLetsGoWhatTheLastFrameHidUnlessTheNewScreensWantIt) {
    for (const char* name : {"closing", "wanted", "shown"}) {
        Write(name,
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
              "viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#336699\"/></svg>");
    }
    ASSERT_NE(renderer, nullptr);
    sdl::PictureCache& pictures = Cache();
    const auto closing = engine::AssetName::Of("closing");
    const auto wanted = engine::AssetName::Of("wanted");
    const auto shown = engine::AssetName::Of("shown");
    for (const auto name : {closing, wanted, shown}) {
        ASSERT_NE(pictures.Get(name, 100, 100), nullptr);
    }
    pictures.EndFrame();
    // The curtain shuts: only it (here `shown`) is drawn.
    pictures.Get(shown, 100, 100);
    pictures.EndFrame();
    // The screens change behind it; the new ones want `wanted`.
    pictures.Warm(wanted, 100, 100, true);
    pictures.ScreensChanged();
    const std::uint64_t made = pictures.madeInFrames();
    pictures.Get(shown, 100, 100);
    pictures.Get(wanted, 100, 100);
    EXPECT_EQ(pictures.madeInFrames(), made) << "kept: the curtain's and the new screen's";
    pictures.Get(closing, 100, 100);
    EXPECT_EQ(pictures.madeInFrames(), made + 1) << "the closing screen's went";
}

// What a screen was warmed with stays ready for it: a small picture warmed for a screen that
// has not shown it yet waits from the last time a screen change asked for it, and one shown at
// the size it was warmed at, however briefly (a bull's-eye struck at once), is no size a scale
// passed through: it stays while the screens stay, to come back without being made again.
TEST_F(PictureCacheTest, APictureAScreenWasWarmedWithStaysReadyWhileTheScreensStay) {
    Write("target",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
          "viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#336699\"/></svg>");
    ASSERT_NE(renderer, nullptr);
    sdl::PictureCache& pictures = Cache();
    const auto target = engine::AssetName::Of("target");
    auto frames = [&pictures](int n) {
        for (int i = 0; i < n; ++i) {
            pictures.EndFrame();
        }
    };
    // Small enough to be kept though its screen is not up yet.
    pictures.Warm(target, 100, 100, false);
    pictures.FinishWarming();
    frames(250);
    // The screens change (the round starts): its screen is warmed again, and still hidden.
    pictures.Warm(target, 100, 100, false);
    pictures.ScreensChanged();
    frames(250);
    const std::uint64_t made = pictures.madeInFrames();
    ASSERT_NE(pictures.Get(target, 100, 100), nullptr);
    EXPECT_EQ(pictures.madeInFrames(), made) << "warmed again with its screen";
    // Shown for a few frames, then gone for longer than any passing size is kept.
    for (int i = 0; i < 5; ++i) {
        pictures.Get(target, 100, 100);
        pictures.EndFrame();
    }
    frames(700);
    ASSERT_NE(pictures.Get(target, 100, 100), nullptr);
    EXPECT_EQ(pictures.madeInFrames(), made) << "shown again at its own size";
}

// A large picture unseen for a while goes, unless it costs no texture (one colour, drawn as a
// fill: the strike's flash over the whole screen) or is only covered by a part of its screen
// (a shake uncovers it): those wait for the screens to change, and go with them.
TEST_F(PictureCacheTest, AFillOrACoveredPictureWaitsForTheScreensToChange) {
    Write("flash",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
          "viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#ffffff\"/></svg>");
    Write("table",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
          "viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#336699\"/></svg>");
    ASSERT_NE(renderer, nullptr);
    sdl::PictureCache& pictures = Cache();
    const sdl::PictureCache::Wanted flash{engine::AssetName::Of("flash"), 1000, 1000, {}, {}};
    const sdl::PictureCache::Wanted table{engine::AssetName::Of("table"), 1000, 1000, {}, {}};
    for (const auto& wanted : {flash, table}) {
        ASSERT_NE(pictures.Get(wanted.name, wanted.width, wanted.height), nullptr);
    }
    EXPECT_TRUE(pictures.Get(flash.name, 1000, 1000)->solid);
    pictures.EndFrame();
    for (int i = 0; i < 100; ++i) {
        pictures.KeepCovered(table);
        pictures.EndFrame();
    }
    EXPECT_TRUE(pictures.Has(flash));
    EXPECT_TRUE(pictures.Has(table));
    pictures.ScreensChanged();
    pictures.EndFrame();
    EXPECT_FALSE(pictures.Has(flash));
    EXPECT_FALSE(pictures.Has(table));
}

TEST_F(PictureCacheTest, AShakingPictureKeepsItsRasterWhileItHoldsThePartSeen) {
    Write("wall",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"10\" "
          "viewBox=\"0 0 40 10\"><rect x=\"0\" y=\"0\" width=\"40\" height=\"10\" "
          "fill=\"#336699\"/><circle cx=\"20\" cy=\"5\" r=\"4\" fill=\"#996633\"/></svg>");
    ASSERT_NE(renderer, nullptr);
    sdl::PictureCache& pictures = Cache();
    const auto wall = engine::AssetName::Of("wall");
    // At rest: steps 8 to 24 of 32 seen, 7 to 25 rasterized.
    const sdl::PictureCrop rest{7, 0, 25, 32};
    const sdl::PictureCache::Picture* first =
        pictures.Get(wall, 1600, 400, rest, sdl::PictureCrop{8, 0, 24, 32});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->window.w, 900);
    const std::uint64_t made = pictures.madeInFrames();
    // Shaken a step to the right: its own crop would be 8 to 26, but the raster holds it.
    EXPECT_EQ(pictures.Get(wall, 1600, 400, {8, 0, 26, 32}, {9, 0, 25, 32}), first);
    EXPECT_EQ(pictures.madeInFrames(), made);
    // Two steps: a part the raster does not hold is seen, so it takes one of its own.
    const sdl::PictureCache::Picture* moved =
        pictures.Get(wall, 1600, 400, {9, 0, 27, 32}, {10, 0, 26, 32});
    EXPECT_NE(moved, first);
    EXPECT_EQ(pictures.madeInFrames(), made + 1);
}

// A pop-in asks for a new size every frame: another size at hand stands in, the nearest larger
// one first, and the size asked for is made in the background; no frame makes one, and each
// size shows once made. Without stand-ins (a script) each frame makes its own.
TEST_F(PictureCacheTest, AGrowingPictureShowsAnotherSizeOfItselfWhileItsOwnIsMade) {
    Write("pop",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" "
          "viewBox=\"0 0 10 10\"><circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#336699\"/></svg>");
    ASSERT_NE(renderer, nullptr);
    sdl::PictureCache& pictures = Cache();
    const auto pop = engine::AssetName::Of("pop");
    ASSERT_NE(pictures.Get(pop, 40, 40), nullptr);
    ASSERT_NE(pictures.Get(pop, 160, 160), nullptr);
    pictures.EndFrame();
    const std::uint64_t made = pictures.madeInFrames();
    EXPECT_EQ(pictures.Get(pop, 80, 80)->width, 80) << "stand-ins are off";
    EXPECT_EQ(pictures.madeInFrames(), made + 1);

    pictures.SetStandIns(true);
    const sdl::PictureCache::Picture* between = pictures.Get(pop, 110, 110);
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->width, 160) << "the nearest larger size";
    const sdl::PictureCache::Picture* beyond = pictures.Get(pop, 300, 300);
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(beyond->width, 160) << "the largest, when none is larger";
    EXPECT_EQ(pictures.madeInFrames(), made + 1);
    pictures.FinishWarming();
    EXPECT_EQ(pictures.Get(pop, 300, 300)->width, 300);
    EXPECT_EQ(pictures.madeInFrames(), made + 1);
}

}  // namespace
}  // namespace window_test
