#pragma once

#include <array>
#include <cstddef>

#include "Engine/Image.h"
#include "Engine/Math.h"

namespace sdl {

// The part of a unit rectangle (-0.5..0.5 on both axes, y up) that a linear fill shows, with
// the matching part of the picture (u, v in 0..1, v down).
struct FillRect {
    float x0 = -0.5f, y0 = -0.5f, x1 = 0.5f, y1 = 0.5f;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};
FillRect LinearFill(engine::FillMethod method, engine::FillOrigin origin, float amount);

// A radial fill as a fan around the centre: points on the unit rectangle's border, each with its
// picture coordinate, from where the sweep begins to where it ends (the corners in between
// included). Two consecutive points and the centre make one triangle.
struct FanPoint {
    engine::Vector2 position;  // -0.5..0.5, y up
    engine::Vector2 uv;        // 0..1, v down
};
struct RadialFan {
    static constexpr std::size_t kMaxPoints = 7;  // both ends and at most five corners
    std::array<FanPoint, kMaxPoints> points{};
    std::size_t count = 0;
};
RadialFan RadialFill(engine::FillOrigin origin, bool clockwise, float amount);

}  // namespace sdl
