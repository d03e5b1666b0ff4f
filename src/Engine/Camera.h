#pragma once

#include "Engine/Math.h"

namespace engine {

// The screen in pixels; the backend keeps it current.
struct Screen {
    int width = 1080;
    int height = 1920;
};

// Orthographic camera centred on the origin. Screen pixels count from the lower-left corner.
// It always shows the whole 9 : 16 reference view, 10 world units tall: a wider screen sees
// more at the sides (the height fits), a taller one more above and below (the width fits). So a
// world unit is the same number of canvas units on every screen, and the interface stays in
// register with the table and the arms.
class Camera {
  public:
    static constexpr float kOrthographicSize = 5.0f;  // half the reference height in world units
    static constexpr float kReferenceAspect = 9.0f / 16.0f;

    explicit Camera(const Screen& screen) : screen_(screen) {}
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    float WorldUnitsPerPixel() const;
    const Screen& screen() const { return screen_; }

  private:
    const Screen& screen_;
};

}  // namespace engine
