/*
 * Blends one 32-bit surface over another in place, pixel by pixel, reading alpha from the top byte
 * and clipping whatever falls outside the destination.
 */
#include "Platform/Sdl/SurfaceBlend.h"

#include <algorithm>
#include <cstdint>

namespace sdl {

void BlendOver(SDL_Surface& dst, const SDL_Surface& src, int x, int y) {
    // The bounds are in src coordinates: x = -5 starts at column 5, and without overlap the loops
    // do not run.
    const int x0 = std::max(0, -x);
    const int y0 = std::max(0, -y);
    const int x1 = std::min(src.w, dst.w - x);
    const int y1 = std::min(src.h, dst.h - y);
    for (int row = y0; row < y1; ++row) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(src.pixels) + row * src.pitch);
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst.pixels) +
                                                   (row + y) * dst.pitch) +
                  x;
        for (int col = x0; col < x1; ++col) {
            const std::uint32_t sp = s[col];
            const std::uint32_t sa = sp >> 24;
            if (sa == 0) {
                continue;
            }
            const std::uint32_t dp = d[col];
            const std::uint32_t da = dp >> 24;
            // out = s + d (1 - sa), in straight alpha: colours weighted by their coverage.
            const std::uint32_t dw = da * (255 - sa) / 255;
            // Never zero, since sa is above 0 here, so mix can divide by it. With sa = 128 over da
            // = 255, dw is 127 and oa 255; channels 200 over 100 give 38300 / 255 = 150.
            const std::uint32_t oa = sa + dw;
            auto mix = [&](int shift) {
                const std::uint32_t sc = (sp >> shift) & 0xff;
                const std::uint32_t dc = (dp >> shift) & 0xff;
                return ((sc * sa + dc * dw) / oa) << shift;
            };
            d[col] = (oa << 24) | mix(16) | mix(8) | mix(0);
        }
    }
}

}  // namespace sdl
