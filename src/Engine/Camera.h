#pragma once

#include "Engine/Math.h"

namespace engine {

// The screen in pixels; the backend keeps it current.
struct Screen {
    int width = 1080;
    int height = 1920;
};

// Orthographic camera centred on the origin. Screen pixels count from the lower-left corner.
class Camera {
  public:
    static constexpr float kOrthographicSize = 5.0f;  // half the visible height in world units

    explicit Camera(const Screen& screen) : screen_(screen) {}
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    float WorldUnitsPerPixel() const;
    const Screen& screen() const { return screen_; }

  private:
    const Screen& screen_;
};

}  // namespace engine
