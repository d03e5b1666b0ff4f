/*
 * Computes which part of a picture a partial fill shows, in unit coordinates independent of its
 * size on screen. Linear fills trim a rectangle and its picture coordinates together, so the
 * picture is cut, not squeezed; radial fills list border points for a triangle fan.
 */
#include "Platform/Sdl/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace sdl {

using engine::FillMethod;
using engine::FillOrigin;

// A quarter fill from the left ends at x1 = -0.25 with u1 = 0.25. From the top it starts at y0 =
// 0.25 with v1 = 0.25, because v runs down while y runs up. Other methods return the full
// rectangle.
FillRect LinearFill(FillMethod method, FillOrigin origin, float amount) {
    const float f = engine::Clamp01(amount);
    FillRect r;
    if (method == FillMethod::Horizontal) {
        if (origin == FillOrigin::Right) {
            r.x0 = 0.5f - f;
            r.u0 = 1 - f;
        } else {
            r.x1 = -0.5f + f;
            r.u1 = f;
        }
    } else if (method == FillMethod::Vertical) {
        if (origin == FillOrigin::Top) {
            r.y0 = 0.5f - f;
            r.v1 = f;
        } else {
            r.y1 = -0.5f + f;
            r.v0 = 1 - f;
        }
    }
    return r;
}

namespace {

constexpr float kPi = 3.14159265358979f;

// Degrees clockwise from 12 o'clock where each origin starts the sweep.
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 90;
        case FillOrigin::Bottom:
            return 180;
        case FillOrigin::Left:
            return 270;
        case FillOrigin::Top:
            break;
    }
    return 0;
}

// The border point of the unit rectangle in the direction `degrees` clockwise from up.
FanPoint BorderPoint(float degrees) {
    const float radians = degrees * kPi / 180;
    const float dx = std::sin(radians);
    const float dy = std::cos(radians);
    // Stretches the direction until its longer component reaches 0.5. At 45 degrees both are about
    // 0.707, giving the corner (0.5, 0.5) with uv (1, 0). The larger component is never below
    // about 0.707, so the division is sound.
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    const engine::Vector2 p{dx * reach, dy * reach};
    return {p, {p.x + 0.5f, 0.5f - p.y}};
}

}  // namespace

RadialFan RadialFill(FillOrigin origin, bool clockwise, float amount) {
    RadialFan fan;
    const float sweep = engine::Clamp01(amount) * 360;
    if (sweep <= 0) {
        return fan;
    }
    const float start = StartAngle(origin);
    const float direction = clockwise ? 1.0f : -1.0f;
    fan.points[fan.count++] = BorderPoint(start);
    // Corners lie at 45 + 90 k degrees; add those strictly inside the sweep, in sweep order.
    for (int k = 0; k < 8 && fan.count < RadialFan::kMaxPoints - 1; ++k) {
        float corner = clockwise ? std::floor((start - 45) / 90 + 1 + k) * 90 + 45
                                 : std::ceil((start - 45) / 90 - 1 - k) * 90 + 45;
        const float travelled = (corner - start) * direction;
        if (travelled <= 0) {
            continue;
        }
        if (travelled >= sweep) {
            break;
        }
        fan.points[fan.count++] = BorderPoint(corner);
    }
    fan.points[fan.count++] = BorderPoint(start + direction * sweep);
    return fan;
}

}  // namespace sdl
