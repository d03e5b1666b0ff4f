#pragma once

#include <cstdint>

#include "Engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace scene {

// Keeps a speech bubble's picture and its text in register whenever the words or the picture's
// height change: the picture is placed so that its anchor (the tail's tip, or the top edge)
// stays at this object's origin, and the text sits on the bubble's body. With a line pitch the
// picture's height follows the text's line count, so a long line in any language wraps inside
// the body instead of running out of it; without one the height is set elsewhere.
class BubbleLayout : public engine::Component {
  public:
    // Where things are in the bubble's picture, as fractions of its box from the top-left corner
    // (y down).
    struct Shape {
        float anchorX = 0.5f;
        float anchorY = 0.5f;
        float textX = 0.5f;
        float textY = 0.5f;
        float bodyTop = 0;
        float bodyBottom = 1;
    };

    BubbleLayout(engine::Text& text, engine::GameObject& picture, Shape shape, float linePitch = 0,
                 float padding = 0);

    void Start() override;
    void Update() override;

  private:
    void Lay();

    engine::Text& text_;
    engine::GameObject& picture_;
    Shape shape_;
    float linePitch_;
    float padding_;
    std::uint32_t laidRevision_ = 0;
    float laidHeight_ = -1;
};

}  // namespace scene
