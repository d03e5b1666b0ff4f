// A large picture rasterized in bands on several threads comes out as in one piece (the fist's
// glow is sized in percent of the view, so it cannot be cut and must come out whole).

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

TEST(SvgRaster, BandsJoinWithoutASeam) {
    for (const char* name : {"intro_back", "battle_back", "fist"}) {
        SCOPED_TRACE(name);
        const std::string file = testsupport::ReadFile(std::filesystem::path(ARMWRESTLE_ASSET_DIR) /
                                                       "art" / (std::string(name) + ".svg"));
        ASSERT_FALSE(file.empty());
        const std::vector<char> bytes(file.begin(), file.end());
        std::string error;
        const sdl::OwnedSurface whole = sdl::RasterizePicture(bytes, true, 301, 533, 1, error);
        const sdl::OwnedSurface banded = sdl::RasterizePicture(bytes, true, 301, 533, 4, error);
        ASSERT_NE(whole, nullptr) << error;
        ASSERT_NE(banded, nullptr) << error;
        ASSERT_EQ(banded->w, 301);
        ASSERT_EQ(banded->h, 533);
        int worst = 0;
        for (int y = 0; y < whole->h; ++y) {
            for (int x = 0; x < whole->w; ++x) {
                const Uint32 a =
                    static_cast<const Uint32*>(whole->pixels)[y * whole->pitch / 4 + x];
                const Uint32 b =
                    static_cast<const Uint32*>(banded->pixels)[y * banded->pitch / 4 + x];
                for (int shift = 0; shift < 32; shift += 8) {
                    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                                     static_cast<int>((b >> shift) & 255)));
                }
            }
        }
        // Coverage at a band's edge may round a level or so apart; a picture that does not cut
        // cleanly is rasterized whole.
        EXPECT_LE(worst, 3);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace window_test
