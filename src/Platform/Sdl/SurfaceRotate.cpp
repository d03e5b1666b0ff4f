#include "Platform/Sdl/SurfaceRotate.h"

#include <cmath>

namespace sdl {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr int kFraction = 16;  // fixed point: 16 bits below the pixel
constexpr std::int64_t kOne = std::int64_t{1} << kFraction;

// The texel at (x, y) of the part, transparent outside it.
inline std::uint32_t Texel(const std::uint8_t* base, int pitch, int w, int h, int x, int y,
                           std::uint32_t alpha) {
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return 0;
    }
    return reinterpret_cast<const std::uint32_t*>(base +
                                                  static_cast<std::ptrdiff_t>(y) * pitch)[x] |
           alpha;
}

inline std::uint32_t Mix(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11,
                         std::uint32_t fx, std::uint32_t fy) {
    // Weights in 1/65536 (8 bits each way).
    const std::uint32_t w00 = (256 - fx) * (256 - fy);
    const std::uint32_t w10 = fx * (256 - fy);
    const std::uint32_t w01 = (256 - fx) * fy;
    const std::uint32_t w11 = fx * fy;
    const std::uint32_t a00 = p00 >> 24;
    const std::uint32_t a10 = p10 >> 24;
    const std::uint32_t a01 = p01 >> 24;
    const std::uint32_t a11 = p11 >> 24;
    if ((a00 & a10 & a01 & a11) == 255) {
        auto channel = [&](int shift) {
            return (((p00 >> shift) & 0xff) * w00 + ((p10 >> shift) & 0xff) * w10 +
                    ((p01 >> shift) & 0xff) * w01 + ((p11 >> shift) & 0xff) * w11 + 32768) >>
                   16;
        };
        return 0xff000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
    // Coverage-weighted: a transparent neighbour adds no colour, only less alpha.
    const std::uint64_t c00 = static_cast<std::uint64_t>(a00) * w00;
    const std::uint64_t c10 = static_cast<std::uint64_t>(a10) * w10;
    const std::uint64_t c01 = static_cast<std::uint64_t>(a01) * w01;
    const std::uint64_t c11 = static_cast<std::uint64_t>(a11) * w11;
    const std::uint64_t coverage = c00 + c10 + c01 + c11;
    if (coverage == 0) {
        return 0;
    }
    auto channel = [&](int shift) {
        const std::uint64_t sum = ((p00 >> shift) & 0xff) * c00 + ((p10 >> shift) & 0xff) * c10 +
                                  ((p01 >> shift) & 0xff) * c01 + ((p11 >> shift) & 0xff) * c11;
        return static_cast<std::uint32_t>((sum + coverage / 2) / coverage);
    };
    const auto alpha = static_cast<std::uint32_t>((coverage + 32768) >> 16);
    return (alpha << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace

void TurnedBounds(float width, float height, double degrees, int& boundsWidth, int& boundsHeight) {
    const double c = std::fabs(std::cos(degrees * kRadiansPerDegree));
    const double s = std::fabs(std::sin(degrees * kRadiansPerDegree));
    // A pixel to spare on each side for the filtered edge.
    boundsWidth = static_cast<int>(std::ceil(width * c + height * s)) + 2;
    boundsHeight = static_cast<int>(std::ceil(width * s + height * c)) + 2;
}

void RotateInto(const SourcePixels& src, const SDL_Rect& part, float width, float height,
                double degrees, bool flipHorizontal, bool flipVertical, std::uint32_t* dst,
                int dstPitch, int boundsWidth, int boundsHeight) {
    const double radians = degrees * kRadiansPerDegree;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double scaleX = part.w / static_cast<double>(width);
    const double scaleY = part.h / static_cast<double>(height);
    // Source position of a box pixel's centre: undo the turn (clockwise on screen), then the
    // scale, measured from the part's centre; flips mirror the source axes.
    const double ux = (flipHorizontal ? -c : c) * scaleX;  // d(source x) / d(box x)
    const double uy = (flipVertical ? s : -s) * scaleY;    // d(source y) / d(box x)
    const double vx = (flipHorizontal ? -s : s) * scaleX;  // d(source x) / d(box y)
    const double vy = (flipVertical ? -c : c) * scaleY;    // d(source y) / d(box y)
    const double centreX = boundsWidth / 2.0;
    const double centreY = boundsHeight / 2.0;
    const std::uint32_t alpha = src.opaque ? 0xff000000u : 0;
    const auto* base = static_cast<const std::uint8_t*>(src.pixels) +
                       static_cast<std::ptrdiff_t>(part.y) * src.pitch +
                       static_cast<std::ptrdiff_t>(part.x) * 4;
    const auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * kOne)); };
    const std::int64_t stepX = fixed(ux);
    const std::int64_t stepY = fixed(uy);
    for (int y = 0; y < boundsHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst) +
                                                     static_cast<std::ptrdiff_t>(y) * dstPitch);
        const double dx = 0.5 - centreX;
        const double dy = y + 0.5 - centreY;
        // Minus half a texel: texel centres sit at whole numbers in the sampling grid.
        std::int64_t sx = fixed(part.w / 2.0 + dx * ux + dy * vx - 0.5);
        std::int64_t sy = fixed(part.h / 2.0 + dx * uy + dy * vy - 0.5);
        for (int x = 0; x < boundsWidth; ++x, sx += stepX, sy += stepY) {
            const auto x0 = static_cast<int>(sx >> kFraction);
            const auto y0 = static_cast<int>(sy >> kFraction);
            if (x0 < -1 || y0 < -1 || x0 >= part.w || y0 >= part.h) {
                row[x] = 0;
                continue;
            }
            const auto fx = static_cast<std::uint32_t>((sx >> (kFraction - 8)) & 0xff);
            const auto fy = static_cast<std::uint32_t>((sy >> (kFraction - 8)) & 0xff);
            const int pitch = src.pitch;
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < part.w && y0 + 1 < part.h) {
                const auto* top = reinterpret_cast<const std::uint32_t*>(
                                      base + static_cast<std::ptrdiff_t>(y0) * pitch) +
                                  x0;
                const auto* bottom = reinterpret_cast<const std::uint32_t*>(
                    reinterpret_cast<const std::uint8_t*>(top) + pitch);
                row[x] = Mix(top[0] | alpha, top[1] | alpha, bottom[0] | alpha, bottom[1] | alpha,
                             fx, fy);
            } else {
                row[x] = Mix(Texel(base, pitch, part.w, part.h, x0, y0, alpha),
                             Texel(base, pitch, part.w, part.h, x0 + 1, y0, alpha),
                             Texel(base, pitch, part.w, part.h, x0, y0 + 1, alpha),
                             Texel(base, pitch, part.w, part.h, x0 + 1, y0 + 1, alpha), fx, fy);
            }
        }
    }
}

}  // namespace sdl
