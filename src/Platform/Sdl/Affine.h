#pragma once

#include <cmath>

#include "Engine/GameObject.h"

namespace sdl {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty). Scene transforms are composed into
// one of these from the world down to the output's pixels.
struct Affine {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    engine::Vector2 Apply(float x, float y) const {
        return {a * x + c * y + tx, b * x + d * y + ty};
    }
    engine::Vector2 ApplyVector(float x, float y) const { return {a * x + c * y, b * x + d * y}; }
    float Determinant() const { return a * d - b * c; }

    // This map followed by nothing: first `local`, then this.
    Affine Then(const Affine& local) const {
        return {a * local.a + c * local.b,        b * local.a + d * local.b,
                a * local.c + c * local.d,        b * local.c + d * local.d,
                a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }

    // Position, then rotation (degrees, counter-clockwise), then scale.
    static Affine Of(const engine::Transform& t) {
        const float radians = t.localRotation * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        return {cs * t.localScale.x, sn * t.localScale.x, -sn * t.localScale.y,
                cs * t.localScale.y, t.localPosition.x,   t.localPosition.y};
    }
};

// How a rectangle of the scene lands on the output: its centre, its size in pixels, its
// clockwise angle in degrees, and whether it is mirrored (the output's y axis points down).
struct PlacedRect {
    float centreX = 0;
    float centreY = 0;
    float width = 0;
    float height = 0;
    double angle = 0;
    bool mirrored = false;
};

// The rectangle of `width` x `height` local units centred on local (x, y) under `m`.
inline PlacedRect Place(const Affine& m, float x, float y, float width, float height) {
    const engine::Vector2 centre = m.Apply(x, y);
    const engine::Vector2 u = m.ApplyVector(1, 0);
    const engine::Vector2 v = m.ApplyVector(0, 1);
    PlacedRect r;
    r.centreX = centre.x;
    r.centreY = centre.y;
    r.width = std::hypot(u.x, u.y) * width;
    r.height = std::hypot(v.x, v.y) * height;
    r.angle = std::atan2(u.y, u.x) * 180.0 / 3.14159265358979;
    // Upright on screen the determinant is negative (y is flipped once at the root).
    r.mirrored = m.Determinant() > 0;
    return r;
}

}  // namespace sdl
