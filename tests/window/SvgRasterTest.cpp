// A large picture rasterized in bands on several threads comes out as in one piece (one whose
// bands would not join is rasterized whole), and a window of a picture comes out as that part of
// the whole.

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
    struct Case {
        const char* name;
        int width;
        int height;
        int bands;
        bool disagrees;  // so the picture is made whole (and the caller may skip bands)
        int worst;       // levels a pixel may differ by from the picture made whole
    };
    // Bands starting an edge anew put a few of its pixels a little apart (the backdrop in seven
    // bands at full size), which is accepted; the fist's glow is sized in percent of the view,
    // and the face has edges nearly level with a band's edge, which come out a pixel apart.
    const Case cases[] = {
        {"intro_back", 301, 533, 4, false, 3},         {"battle_back", 301, 533, 4, false, 3},
        {"intro_back", 1080, 1920, 7, false, 16},      {"fist", 301, 533, 4, true, 0},
        {"enemy01_face_normal", 301, 533, 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.bands));
        const std::vector<char> bytes = Art(std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "art" /
                                            (std::string(c.name) + ".svg"));
        ASSERT_FALSE(bytes.empty());
        std::string error;
        const sdl::OwnedSurface whole =
            sdl::RasterizePicture(bytes, true, c.width, c.height, 1, error);
        bool disagreed = false;
        const sdl::OwnedSurface banded = sdl::RasterizePicture(bytes, true, c.width, c.height,
                                                               c.bands, error, nullptr, &disagreed);
        ASSERT_NE(whole, nullptr) << error;
        ASSERT_NE(banded, nullptr) << error;
        EXPECT_EQ(disagreed, c.disagrees);
        ASSERT_EQ(banded->w, c.width);
        ASSERT_EQ(banded->h, c.height);
        EXPECT_LE(WorstDifference(*whole, 0, 0, *banded), c.worst);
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
