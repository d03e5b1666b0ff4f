#include "Platform/Sdl/SurfaceRotate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sdl {

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// Fixed point: 32 bits below the pixel, so stepping across a wide box drifts by no visible amount.
constexpr int kFraction = 32;
constexpr std::int64_t kOne = std::int64_t{1} << kFraction;
constexpr int kWeightShift = kFraction - 8;  // the filter weighs in 1/256 of a texel
// Half a weight step, added once to the start: weights are rounded, not cut.
constexpr std::int64_t kHalfWeight = std::int64_t{1} << (kWeightShift - 1);

// Red and blue of an ARGB pixel, each in its own 32-bit half, so one multiply weighs both.
inline std::uint64_t RedBlue(std::uint32_t p) {
    return (p & 0xffu) | (static_cast<std::uint64_t>(p & 0xff0000u) << 16);
}

inline std::uint32_t Green(std::uint32_t p) {
    return (p >> 8) & 0xffu;
}

// The sample between four texels that differ, at (fx, fy) 256ths of the way from p00 to p11.
// Kept out of the loops, which mostly find nothing or one flat colour, to leave them registers.
[[gnu::noinline]] std::uint32_t Blend(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                                      std::uint32_t p11, std::uint32_t fx, std::uint32_t fy) {
    // Weights in 1/65536.
    const std::uint32_t w10 = fx * (256 - fy);
    const std::uint32_t w00 = ((256 - fy) << 8) - w10;
    const std::uint32_t w11 = fx * fy;
    const std::uint32_t w01 = (fy << 8) - w11;
    if ((p00 & p10 & p01 & p11) >= 0xff000000u) {
        const std::uint64_t rb = RedBlue(p00) * w00 + RedBlue(p10) * w10 + RedBlue(p01) * w01 +
                                 RedBlue(p11) * w11 + ((std::uint64_t{32768} << 32) | 32768);
        const std::uint32_t g =
            Green(p00) * w00 + Green(p10) * w10 + Green(p01) * w01 + Green(p11) * w11 + 32768;
        return 0xff000000u | (static_cast<std::uint32_t>(rb >> 32) & 0xff0000u) |
               ((g >> 8) & 0xff00u) | (static_cast<std::uint32_t>(rb) >> 16);
    }
    // Coverage-weighted: a transparent neighbour adds no colour, only less alpha. Each sum fits
    // in 32 bits: 255 * 255 * 65536 < 2^32.
    const std::uint32_t c00 = (p00 >> 24) * w00;
    const std::uint32_t c10 = (p10 >> 24) * w10;
    const std::uint32_t c01 = (p01 >> 24) * w01;
    const std::uint32_t c11 = (p11 >> 24) * w11;
    const std::uint32_t coverage = c00 + c10 + c01 + c11;
    if (coverage == 0) {
        return 0;
    }
    const std::uint64_t rb =
        RedBlue(p00) * c00 + RedBlue(p10) * c10 + RedBlue(p01) * c01 + RedBlue(p11) * c11;
    const std::uint32_t g =
        Green(p00) * c00 + Green(p10) * c10 + Green(p01) * c01 + Green(p11) * c11;
    const double perCoverage = 1.0 / coverage;
    const auto channel = [perCoverage](std::uint32_t sum) {
        return static_cast<std::uint32_t>(sum * perCoverage + 0.5);
    };
    const std::uint32_t alpha = (coverage + 32768) >> 16;
    return (alpha << 24) | (channel(static_cast<std::uint32_t>(rb >> 32)) << 16) |
           (channel(g) << 8) | channel(static_cast<std::uint32_t>(rb));
}

// The sample from the four texels about (sx, sy), in the sampling grid's fixed point, given as
// two pairs side by side (the left one in the low half).
inline std::uint32_t Mix(std::uint64_t top, std::uint64_t bottom, std::int64_t sx,
                         std::int64_t sy) {
    if (((top | bottom) & 0xff000000ff000000u) == 0) {
        return 0;  // nothing there: the common case all around a sprite
    }
    const auto p00 = static_cast<std::uint32_t>(top);
    if (top == bottom && p00 == top >> 32) {
        return p00;  // inside a flat fill, the rest of the common cases
    }
    return Blend(p00, static_cast<std::uint32_t>(top >> 32), static_cast<std::uint32_t>(bottom),
                 static_cast<std::uint32_t>(bottom >> 32),
                 static_cast<std::uint32_t>(sx >> kWeightShift) & 0xffu,
                 static_cast<std::uint32_t>(sy >> kWeightShift) & 0xffu);
}

// Two texels side by side as one 64-bit value, the left one in the low half.
inline std::uint64_t Pair(std::uint32_t left, std::uint32_t right) {
    return left | (static_cast<std::uint64_t>(right) << 32);
}

// Where a row of the box samples the part: the first pixel's position in the sampling grid's
// fixed point, and the step to the next pixel.
struct Walk {
    std::int64_t x;
    std::int64_t y;
    std::int64_t stepX;
    std::int64_t stepY;
};

// The pixels of the part, the top byte no alpha when `opaque`.
struct Texels {
    const std::uint8_t* base;
    std::ptrdiff_t pitch;
    int width;
    int height;
    bool opaque;

    // The texel at (x, y), transparent outside the part.
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        return reinterpret_cast<const std::uint32_t*>(base + y * pitch)[x] |
               (opaque ? 0xff000000u : 0);
    }
};

// Asks for the memory at `address` (which may lie anywhere: a prefetch never faults) to be
// brought into the cache.
inline void Prefetch(std::uintptr_t address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(reinterpret_cast<const void*>(address));
#endif
}

// Pixels [first, last) of a row whose samples reach the part's edge, where a texel about them
// may lie outside it.
void TurnRim(const Texels& texels, const Walk& walk, std::uint32_t* row, int first, int last) {
    for (int x = first; x < last; ++x) {
        const std::int64_t sx = walk.x + x * walk.stepX;
        const std::int64_t sy = walk.y + x * walk.stepY;
        const auto x0 = static_cast<int>(sx >> kFraction);
        const auto y0 = static_cast<int>(sy >> kFraction);
        row[x] = Mix(Pair(texels.At(x0, y0), texels.At(x0 + 1, y0)),
                     Pair(texels.At(x0, y0 + 1), texels.At(x0 + 1, y0 + 1)), sx, sy);
    }
}

// Pixels [first, last) of a row whose four texels all lie inside the part: no tests, and a
// function of its own so the loop keeps everything in registers. `ahead` is how far down the
// source the same pixel of a row a few rows on samples: the turned walk crosses too many
// source rows at once for the hardware to see what comes next, and in a frame the picture has
// long left the caches.
template <bool kOpaque>
void TurnInside(const Texels& texels, std::ptrdiff_t ahead, const Walk& walk, std::uint32_t* row,
                int first, int last) {
    constexpr std::uint64_t kAlphas = kOpaque ? 0xff000000ff000000u : 0;
    const std::uint8_t* const base = texels.base;
    const std::ptrdiff_t pitch = texels.pitch;
    const std::int64_t stepX = walk.stepX;
    const std::int64_t stepY = walk.stepY;
    std::int64_t sx = walk.x + first * stepX;
    std::int64_t sy = walk.y + first * stepY;
    std::uint32_t* const end = row + last;
    for (std::uint32_t* out = row + first; out < end; ++out, sx += stepX, sy += stepY) {
        // Each texel pair in one load (pixels are in the machine's order, little-endian).
        const std::uint8_t* at = base + (sy >> kFraction) * pitch + (sx >> kFraction) * 4;
        std::uint64_t top = 0;
        std::uint64_t bottom = 0;
        std::memcpy(&top, at, sizeof top);
        std::memcpy(&bottom, at + pitch, sizeof bottom);
        Prefetch(reinterpret_cast<std::uintptr_t>(at) + ahead);
        *out = Mix(top | kAlphas, bottom | kAlphas, sx, sy);
    }
}

inline std::int64_t FloorDivide(std::int64_t n, std::int64_t d) {  // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// The pixels [first, last) of a row, of `count`, at which start + x * step lies in [low, high).
struct Span {
    int first;
    int last;
};
Span Within(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int count) {
    std::int64_t first = 0;
    std::int64_t last = count;
    if (step > 0) {
        first = -FloorDivide(start - low, step);  // ceil((low - start) / step)
        last = -FloorDivide(start - high, step);
    } else if (step < 0) {
        first = FloorDivide(start - high, -step) + 1;
        last = FloorDivide(start - low, -step) + 1;
    } else if (start < low || start >= high) {
        last = 0;
    }
    first = std::clamp<std::int64_t>(first, 0, count);
    last = std::clamp<std::int64_t>(last, first, count);
    return {static_cast<int>(first), static_cast<int>(last)};
}

Span Both(Span a, Span b) {
    const int first = std::max(a.first, b.first);
    return {first, std::max(first, std::min(a.last, b.last))};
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
    RotateInto(src, part, width, height, degrees, flipHorizontal, flipVertical, dst, dstPitch,
               boundsWidth, boundsHeight, SDL_Rect{0, 0, boundsWidth, boundsHeight});
}

void RotateInto(const SourcePixels& src, const SDL_Rect& part, float width, float height,
                double degrees, bool flipHorizontal, bool flipVertical, std::uint32_t* dst,
                int dstPitch, int boundsWidth, int boundsHeight, const SDL_Rect& window) {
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
    const Texels texels{static_cast<const std::uint8_t*>(src.pixels) +
                            static_cast<std::ptrdiff_t>(part.y) * src.pitch +
                            static_cast<std::ptrdiff_t>(part.x) * 4,
                        src.pitch, part.w, part.h, src.opaque};
    const auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * kOne)); };
    const auto whole = [](int v) { return static_cast<std::int64_t>(v) * kOne; };
    // Four rows on: the next row's texels are mostly this row's, in the cache already.
    constexpr double kRowsAhead = 4;
    const std::ptrdiff_t ahead =
        static_cast<std::ptrdiff_t>(std::lround(kRowsAhead * vy)) * src.pitch +
        static_cast<std::ptrdiff_t>(std::lround(kRowsAhead * vx)) * 4;
    const auto turnInside = src.opaque ? TurnInside<true> : TurnInside<false>;
    const int count = window.w;
    for (int y = window.y; y < window.y + window.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(dst) +
                                             static_cast<std::ptrdiff_t>(y - window.y) * dstPitch);
        const double dx = 0.5 - centreX;
        const double dy = y + 0.5 - centreY;
        // Minus half a texel: texel centres sit at whole numbers in the sampling grid. The walk
        // starts at the box's left edge and steps to the window's, as the whole box's does.
        Walk walk{fixed(part.w / 2.0 + dx * ux + dy * vx - 0.5) + kHalfWeight,
                  fixed(part.h / 2.0 + dx * uy + dy * vy - 0.5) + kHalfWeight, fixed(ux),
                  fixed(uy)};
        walk.x += window.x * walk.stepX;
        walk.y += window.x * walk.stepY;
        // Samples between texels -1 and w (the filtered rim) touch the picture; those between 0
        // and w - 1 have all four texels inside it.
        const Span touched = Both(Within(walk.x, walk.stepX, whole(-1), whole(part.w), count),
                                  Within(walk.y, walk.stepY, whole(-1), whole(part.h), count));
        Span inside = Both(Within(walk.x, walk.stepX, 0, whole(part.w - 1), count),
                           Within(walk.y, walk.stepY, 0, whole(part.h - 1), count));
        if (inside.first == inside.last) {
            inside = {touched.last, touched.last};
        }
        std::fill(row, row + touched.first, 0u);
        TurnRim(texels, walk, row, touched.first, inside.first);
        turnInside(texels, ahead, walk, row, inside.first, inside.last);
        TurnRim(texels, walk, row, inside.last, touched.last);
        std::fill(row + touched.last, row + count, 0u);
    }
}

}  // namespace sdl
