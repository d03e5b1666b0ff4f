#pragma once

#include <cstdint>

#include "Engine/Component.h"

namespace engine {
class Text;
}

namespace scene {

// Keeps a long text inside its label's rectangle: whenever the words change, the font is set to
// its largest size at which every line fits the height, in steps down to a smallest size. So a
// letter reads large in a terse language and still fits in a wordy one.
class TextFit : public engine::Component {
  public:
    static constexpr float kStep = 2;

    TextFit(engine::Text& text, float largest, float smallest);

    // Fits the words the label holds now.
    void Fit();

    void OnEnable() override;
    void Update() override;

  private:
    engine::Text& text_;
    float largest_;
    float smallest_;
    std::uint32_t fittedRevision_ = 0;
};

}  // namespace scene
