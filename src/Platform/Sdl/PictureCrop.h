#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sdl {

// The part of a picture larger than the play area worth rasterizing: what the area shows of it,
// with room for the screen's shake, in steps of a 32nd of the picture (so a picture that holds
// still, or shakes, keeps one raster). A picture that fits the area is rasterized whole.
struct PictureCrop {
    static constexpr int kSteps = 32;
    int left = 0;
    int top = 0;
    int right = kSteps;
    int bottom = kSteps;

    bool whole() const { return left == 0 && top == 0 && right == kSteps && bottom == kSteps; }
    std::uint32_t packed() const {
        return static_cast<std::uint32_t>(left | top << 6 | right << 12 | bottom << 18);
    }
    friend bool operator==(const PictureCrop&, const PictureCrop&) = default;
    // Whether this crop's raster holds all of `part`.
    bool Holds(const PictureCrop& part) const {
        return left <= part.left && top <= part.top && right >= part.right && bottom >= part.bottom;
    }

    // The crop's pixels in the picture rasterized whole at width x height.
    SDL_Rect WindowIn(int width, int height) const {
        const int x0 = left * width / kSteps;
        const int y0 = top * height / kSteps;
        const int x1 = (right * width + kSteps - 1) / kSteps;
        const int y1 = (bottom * height + kSteps - 1) / kSteps;
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// The strongest shake moves the world by 3 % of the area's height.
inline constexpr float kShakeRoom = 0.04f;

// The crop of a picture drawn upright over `drawn` (output pixels) in the play area `area`, with
// `roomShare` of the area's height around it (none: the part seen now).
inline PictureCrop CropFor(const SDL_FRect& drawn, const SDL_Rect& area,
                           float roomShare = kShakeRoom) {
    const float room = static_cast<float>(area.h) * roomShare;
    auto steps = [room](float start, float length, int areaStart, int areaLength, int& first,
                        int& last) {
        if (length <= static_cast<float>(areaLength) || length <= 0) {
            return;
        }
        const float from = (static_cast<float>(areaStart) - room - start) / length;
        const float to = (static_cast<float>(areaStart + areaLength) + room - start) / length;
        first = std::clamp(static_cast<int>(std::floor(from * PictureCrop::kSteps)), 0,
                           PictureCrop::kSteps - 1);
        last = std::clamp(static_cast<int>(std::ceil(to * PictureCrop::kSteps)), first + 1,
                          PictureCrop::kSteps);
    };
    PictureCrop crop;
    steps(drawn.x, drawn.w, area.x, area.w, crop.left, crop.right);
    steps(drawn.y, drawn.h, area.y, area.h, crop.top, crop.bottom);
    return crop;
}

}  // namespace sdl
