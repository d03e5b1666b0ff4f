#pragma once

#include "Engine/Component.h"

namespace engine {

// On the root of a canvas: maps its canvas units (reference 1080 x 1920) to world units from the
// screen size, matching width (0) or height (1) or in between. Keeps the root's scale current.
class CanvasScaler : public Component {
  public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    float matchWidthOrHeight = 0;
    // Screen pixels per canvas unit at the current screen.
    float ScaleFactor() const;
    void Apply();

    void Awake() override;
    void Update() override;

  private:
    // The factor for the screen it was worked out for, as it is applied every frame and the
    // screen seldom changes.
    int factorWidth_ = -1;
    int factorHeight_ = -1;
    float factorMatch_ = 0;
    float factor_ = 1;
};

}  // namespace engine
