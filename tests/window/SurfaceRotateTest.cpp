// Turning a picture's pixels as the software renderer's window does, held to a slow bilinear
// filter in doubles that weighs each texel's colour by its coverage.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "Platform/Sdl/SurfaceRotate.h"

namespace window_test {
namespace {

// A 24 x 18 source whose 14 x 10 part at (5, 3) is turned; everything around the part is loud
// opaque colour that must never bleed in.
constexpr int kSourceWidth = 24;
constexpr int kSourceHeight = 18;
constexpr SDL_Rect kPart{5, 3, 14, 10};

// The pixels a turn reads: the part inside the larger source, or the part alone in a buffer of
// its own size, so that reading one texel past its end is an overflow the sanitizers see.
struct Source {
    std::vector<std::uint32_t> pixels;
    int width;
    SDL_Rect part;

    std::uint32_t Texel(int x, int y) const { return pixels[(y + part.y) * width + x + part.x]; }
};

Source Alone(const Source& within) {
    Source alone{{}, kPart.w, {0, 0, kPart.w, kPart.h}};
    for (int y = 0; y < kPart.h; ++y) {
        for (int x = 0; x < kPart.w; ++x) {
            alone.pixels.push_back(within.Texel(x, y));
        }
    }
    return alone;
}

enum class Kind {
    Opaque,            // any colour, and a top byte that is no alpha
    TransparentEdged,  // a soft-edged blob, its clear texels holding stray colour
};

Source MakeSource(Kind kind) {
    std::minstd_rand random(11);
    std::vector<std::uint32_t> pixels(kSourceWidth * kSourceHeight);
    for (int y = 0; y < kSourceHeight; ++y) {
        for (int x = 0; x < kSourceWidth; ++x) {
            const std::uint32_t colour = static_cast<std::uint32_t>(random()) & 0xffffffu;
            std::uint32_t& pixel = pixels[y * kSourceWidth + x];
            const bool inPart =
                x >= kPart.x && x < kPart.x + kPart.w && y >= kPart.y && y < kPart.y + kPart.h;
            if (!inPart) {
                pixel = 0xff000000u | colour;
            } else if (kind == Kind::Opaque) {
                pixel = (static_cast<std::uint32_t>(random()) << 24) | colour;
            } else {
                const double ex = (x - kPart.x + 0.5 - kPart.w / 2.0) / (kPart.w / 2.0);
                const double ey = (y - kPart.y + 0.5 - kPart.h / 2.0) / (kPart.h / 2.0);
                const double edge = std::clamp((1.0 - std::hypot(ex, ey)) * 3.0, 0.0, 1.0);
                pixel = (static_cast<std::uint32_t>(std::lround(edge * 255)) << 24) | colour;
            }
        }
    }
    return {pixels, kSourceWidth, kPart};
}

struct Rgba {
    double a, r, g, b;  // alpha in 0..255, colour as seen once drawn: times alpha / 255
};

// The box pixel (x, y) from first principles: its centre, turned back about the box's centre,
// scaled back, mirrored, and filtered between the four nearest texel centres.
Rgba Reference(const Source& source, bool opaque, double width, double height, double degrees,
               bool flipHorizontal, bool flipVertical, int boxWidth, int boxHeight, int x, int y) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double dx = x + 0.5 - boxWidth / 2.0;
    const double dy = y + 0.5 - boxHeight / 2.0;
    // Clockwise on the screen (y down) undone.
    const SDL_Rect& part = source.part;
    double px = (dx * std::cos(radians) + dy * std::sin(radians)) * part.w / width;
    double py = (-dx * std::sin(radians) + dy * std::cos(radians)) * part.h / height;
    px = flipHorizontal ? -px : px;
    py = flipVertical ? -py : py;
    const double sx = px + part.w / 2.0 - 0.5;
    const double sy = py + part.h / 2.0 - 0.5;
    const double x0 = std::floor(sx);
    const double y0 = std::floor(sy);
    double coverage = 0;
    double r = 0, g = 0, b = 0;
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const int tx = static_cast<int>(x0) + i;
            const int ty = static_cast<int>(y0) + j;
            if (tx < 0 || ty < 0 || tx >= part.w || ty >= part.h) {
                continue;
            }
            const std::uint32_t texel = source.Texel(tx, ty);
            const double weight =
                (i == 0 ? 1 - (sx - x0) : sx - x0) * (j == 0 ? 1 - (sy - y0) : sy - y0);
            const double alpha = opaque ? 1.0 : (texel >> 24) / 255.0;
            coverage += weight * alpha;
            r += weight * alpha * ((texel >> 16) & 0xff);
            g += weight * alpha * ((texel >> 8) & 0xff);
            b += weight * alpha * (texel & 0xff);
        }
    }
    return {coverage * 255, r, g, b};
}

Rgba Seen(std::uint32_t pixel) {
    const double a = pixel >> 24;
    return {a, ((pixel >> 16) & 0xff) * a / 255, ((pixel >> 8) & 0xff) * a / 255,
            (pixel & 0xff) * a / 255};
}

struct Turn {
    double degrees;
    double scaleX, scaleY;  // drawn size over the part's
    bool flipHorizontal, flipVertical;
};

// Turns the source's part and holds every pixel of the box to the reference.
void ExpectLikeTheReference(const Source& source, bool opaque, const Turn& turn) {
    const auto width = static_cast<float>(source.part.w * turn.scaleX);
    const auto height = static_cast<float>(source.part.h * turn.scaleY);
    int boxWidth = 0;
    int boxHeight = 0;
    sdl::TurnedBounds(width, height, turn.degrees, boxWidth, boxHeight);
    // The box sits in wider rows, whose pixels past it nobody may write.
    constexpr std::uint32_t kUntouched = 0x12345678u;
    const int stride = boxWidth + 3;
    std::vector<std::uint32_t> box(stride * boxHeight, kUntouched);
    sdl::RotateInto({source.pixels.data(), source.width * 4, opaque}, source.part, width, height,
                    turn.degrees, turn.flipHorizontal, turn.flipVertical, box.data(), stride * 4,
                    boxWidth, boxHeight);
    int drawn = 0;
    for (int y = 0; y < boxHeight; ++y) {
        for (int x = 0; x < stride; ++x) {
            const std::uint32_t got = box[y * stride + x];
            if (x >= boxWidth) {
                ASSERT_EQ(got, kUntouched) << "past the box at " << x << ", " << y;
                continue;
            }
            const Rgba want =
                Reference(source, opaque, width, height, turn.degrees, turn.flipHorizontal,
                          turn.flipVertical, boxWidth, boxHeight, x, y);
            const Rgba seen = Seen(got);
            const double off = std::max({std::fabs(seen.a - want.a), std::fabs(seen.r - want.r),
                                         std::fabs(seen.g - want.g), std::fabs(seen.b - want.b)});
            ASSERT_LE(off, 1.5) << "at " << x << ", " << y << ": got " << std::hex << got;
            drawn += want.a >= 1 ? 1 : 0;
        }
    }
    // The picture itself is there, not only its clear surroundings.
    EXPECT_GT(drawn, width * height / 3);
}

TEST(SurfaceRotate, MatchesAPlainBilinearFilterWithinALevelAndAHalf) {
    std::vector<Turn> turns;
    for (const double degrees : {0.0, 3.0, -7.0, 90.0, 181.0}) {
        for (const auto& [scaleX, scaleY] :
             {std::pair{0.5, 0.5}, {1.0, 1.0}, {1.7, 1.7}, {1.7, 0.5}}) {
            for (int flips = 0; flips < 4; ++flips) {
                turns.push_back({degrees, scaleX, scaleY, (flips & 1) != 0, (flips & 2) != 0});
            }
        }
    }
    for (const Kind kind : {Kind::Opaque, Kind::TransparentEdged}) {
        const Source within = MakeSource(kind);
        for (const Source& source : {within, Alone(within)}) {
            for (const Turn& turn : turns) {
                SCOPED_TRACE(testing::Message()
                             << (kind == Kind::Opaque ? "opaque" : "soft-edged")
                             << (source.part.x == 0 ? ", alone" : ", in a larger source") << ", "
                             << turn.degrees << " degrees, " << turn.scaleX << " x " << turn.scaleY
                             << (turn.flipHorizontal ? ", flipped across" : "")
                             << (turn.flipVertical ? ", flipped upside down" : ""));
                ExpectLikeTheReference(source, kind == Kind::Opaque, turn);
            }
        }
    }
}

// A window of the box (the part a screen's edge leaves) holds the very pixels the whole box holds
// there, and nothing is written past it.
TEST(SurfaceRotate, AWindowOfTheBoxHoldsTheWholeBoxsPixels) {
    for (const Kind kind : {Kind::Opaque, Kind::TransparentEdged}) {
        const Source source = MakeSource(kind);
        const bool opaque = kind == Kind::Opaque;
        for (const double degrees : {2.5, -13.0, 97.0}) {
            SCOPED_TRACE(testing::Message() << degrees << " degrees");
            const auto width = static_cast<float>(source.part.w * 1.3);
            const auto height = static_cast<float>(source.part.h * 0.8);
            int boxWidth = 0;
            int boxHeight = 0;
            sdl::TurnedBounds(width, height, degrees, boxWidth, boxHeight);
            std::vector<std::uint32_t> whole(static_cast<std::size_t>(boxWidth * boxHeight));
            sdl::RotateInto({source.pixels.data(), source.width * 4, opaque}, source.part, width,
                            height, degrees, true, false, whole.data(), boxWidth * 4, boxWidth,
                            boxHeight);
            for (const SDL_Rect window :
                 {SDL_Rect{0, 0, boxWidth / 2, boxHeight},
                  SDL_Rect{boxWidth / 3, boxHeight / 4, boxWidth / 2, boxHeight / 2},
                  SDL_Rect{boxWidth - 5, 3, 5, boxHeight - 3}}) {
                constexpr std::uint32_t kUntouched = 0x12345678u;
                const int stride = window.w + 2;
                std::vector<std::uint32_t> part(static_cast<std::size_t>(stride * window.h),
                                                kUntouched);
                sdl::RotateInto({source.pixels.data(), source.width * 4, opaque}, source.part,
                                width, height, degrees, true, false, part.data(), stride * 4,
                                boxWidth, boxHeight, window);
                for (int y = 0; y < window.h; ++y) {
                    for (int x = 0; x < stride; ++x) {
                        const std::uint32_t got = part[static_cast<std::size_t>(y * stride + x)];
                        const std::uint32_t want =
                            x < window.w ? whole[static_cast<std::size_t>(
                                               (window.y + y) * boxWidth + window.x + x)]
                                         : kUntouched;
                        ASSERT_EQ(got, want) << "at " << x << ", " << y << " of the window at "
                                             << window.x << ", " << window.y;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace window_test
