#pragma once

#include <vector>

#include "Engine/Component.h"

namespace engine {
class CanvasScaler;
}

namespace game {

// Fits the interface layers to the screen's shape once, when created: on screens wider than a
// 9 : 16 portrait they scale with the screen's height, otherwise with its width, so the whole
// layout is on screen either way. A later change of size or orientation does not refit.
class ScreenSizeController : public engine::Component {
  public:
    static constexpr float ratioWidth = 9;
    static constexpr float ratioHeight = 16;

    std::vector<engine::CanvasScaler*> canvasList;  // set by the scene

    void Awake() override;
};

}  // namespace game
