// A large picture rasterized in bands on several threads comes out as in one piece (the fist's
// glow is sized in percent of the view, so it cannot be cut and must come out whole), and a
// window of a picture comes out as that part of the whole.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Sdl/SvgRaster.h"
#include "support/Files.h"

namespace window_test {
namespace {

// For each pixel of `b`, its largest channel difference from the pixel of `a` at (ax, ay) on.
std::vector<int> Gaps(const SDL_Surface& a, int ax, int ay, const SDL_Surface& b) {
    std::vector<int> gaps;
    for (int y = 0; y < b.h; ++y) {
        for (int x = 0; x < b.w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(a.pixels)[(y + ay) * a.pitch / 4 + x + ax];
            const Uint32 q = static_cast<const Uint32*>(b.pixels)[y * b.pitch / 4 + x];
            int gap = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                gap = std::max(gap, std::abs(static_cast<int>((p >> shift) & 255) -
                                             static_cast<int>((q >> shift) & 255)));
            }
            gaps.push_back(gap);
        }
    }
    return gaps;
}

int WorstDifference(const SDL_Surface& a, int ax, int ay, const SDL_Surface& b) {
    const std::vector<int> gaps = Gaps(a, ax, ay, b);
    return gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
}

// How many pixels of `b` differ from those of `a` at (ax, ay) by more than `levels` in a channel.
long PixelsApart(const SDL_Surface& a, int ax, int ay, const SDL_Surface& b, int levels) {
    const std::vector<int> gaps = Gaps(a, ax, ay, b);
    return std::count_if(gaps.begin(), gaps.end(), [levels](int gap) { return gap > levels; });
}

std::vector<char> Art(const std::filesystem::path& file) {
    const std::string text = testsupport::ReadFile(file);
    return {text.begin(), text.end()};
}

TEST(SvgRaster, BandsJoinWithoutASeam) {
    // Whether the bands disagree, so the picture is made whole (and the caller may skip bands).
    for (const auto& [name, disagrees] :
         {std::pair{"intro_back", false}, std::pair{"battle_back", false},
          std::pair{"fist", true}}) {
        SCOPED_TRACE(name);
        const std::vector<char> bytes =
            Art(std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art" / (std::string(name) + ".svg"));
        ASSERT_FALSE(bytes.empty());
        std::string error;
        const sdl::OwnedSurface whole = sdl::RasterizePicture(bytes, true, 301, 533, 1, error);
        bool disagreed = false;
        const sdl::OwnedSurface banded =
            sdl::RasterizePicture(bytes, true, 301, 533, 4, error, nullptr, &disagreed);
        ASSERT_NE(whole, nullptr) << error;
        ASSERT_NE(banded, nullptr) << error;
        EXPECT_EQ(disagreed, disagrees);
        ASSERT_EQ(banded->w, 301);
        ASSERT_EQ(banded->h, 533);
        // Coverage at a band's edge may round a level or so apart; a picture that does not cut
        // cleanly is rasterized whole.
        EXPECT_LE(WorstDifference(*whole, 0, 0, *banded), 3);
    }
    SDL_Quit();
}

// A picture of crisp squares in four colours: a window one pixel off shows at every edge.
TEST(SvgRaster, AWindowIsExactlyThatPartOfTheWhole) {
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)";
    const char* colours[] = {"#c03020", "#20a040", "#2040c0", "#f0e010"};
    for (int y = 0; y < 100; y += 10) {
        for (int x = 0; x < 100; x += 10) {
            text += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                    "\" width=\"10\" height=\"10\" fill=\"" + colours[(x / 10 + y / 5) % 4] +
                    "\"/>";
        }
    }
    text += "</svg>";
    const std::vector<char> bytes(text.begin(), text.end());
    std::string error;
    const sdl::OwnedSurface whole = sdl::RasterizePicture(bytes, true, 200, 200, 1, error);
    ASSERT_NE(whole, nullptr) << error;
    for (const SDL_Rect window : {SDL_Rect{0, 0, 200, 200}, SDL_Rect{13, 27, 101, 80},
                                  SDL_Rect{150, 0, 50, 200}, SDL_Rect{0, 190, 200, 10}}) {
        SCOPED_TRACE(std::to_string(window.x) + "," + std::to_string(window.y));
        for (const int bands : {1, 3}) {
            const sdl::OwnedSurface part =
                sdl::RasterizePicture(bytes, true, 200, 200, bands, error, &window);
            ASSERT_NE(part, nullptr) << error;
            ASSERT_EQ(part->w, window.w);
            ASSERT_EQ(part->h, window.h);
            EXPECT_LE(WorstDifference(*whole, window.x, window.y, *part), 1);
        }
    }
    SDL_Quit();
}

// Every picture of the game, so one whose look changes when seen through a part of its view is
// found here. The rasterizer samples each part a hair differently, which moves a few edge pixels
// and the steps of a gradient by a level or so.
TEST(SvgRaster, AWindowOfAnyPictureLooksAsThatPartOfTheWhole) {
    const SDL_Rect window{37, 61, 211, 389};
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art")) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<char> bytes = Art(entry.path());
        std::string error;
        const sdl::OwnedSurface whole = sdl::RasterizePicture(bytes, true, 301, 533, 1, error);
        const sdl::OwnedSurface part =
            sdl::RasterizePicture(bytes, true, 301, 533, 2, error, &window);
        ASSERT_NE(whole, nullptr) << error;
        ASSERT_NE(part, nullptr) << error;
        ASSERT_EQ(part->w, window.w);
        ASSERT_EQ(part->h, window.h);
        EXPECT_LE(PixelsApart(*whole, window.x, window.y, *part, 8), window.w * window.h * 3 / 100);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace window_test
