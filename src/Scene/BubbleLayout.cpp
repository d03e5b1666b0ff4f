/*
 * Each frame compares the text's revision and the picture's height with those of the last layout,
 * and lays the bubble out again only when one differs.
 */
#include "Scene/BubbleLayout.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/Text.h"

namespace scene {

BubbleLayout::BubbleLayout(engine::Text& text, engine::GameObject& picture, Shape shape,
                           float linePitch, float padding)
    : text_(text), picture_(picture), shape_(shape), linePitch_(linePitch), padding_(padding) {}

void BubbleLayout::Start() {
    Lay();
}

void BubbleLayout::Update() {
    if (text_.revision() != laidRevision_ || picture_.transform.size.y != laidHeight_) {
        Lay();
    }
}

void BubbleLayout::Lay() {
    const float bodyShare = shape_.bodyBottom - shape_.bodyTop;
    engine::Vector2 size = picture_.transform.size;
    if (linePitch_ > 0 && bodyShare > 0) {
        const int lines = std::max(1, text_.lineCount());
        // The body is only part of the picture, so the height is scaled up: two lines at pitch 60
        // plus padding 20, over a share of 0.7, give 200.
        size.y = (static_cast<float>(lines) * linePitch_ + padding_) / bodyShare;
        picture_.SetSize(size);
    }
    const float w = size.x;
    const float h = size.y;
    // Fractions run y down but positions y up, so the subtraction flips: anchorY 1 at height 200
    // lifts the centre by 100.
    picture_.SetLocalPosition({(0.5f - shape_.anchorX) * w, (shape_.anchorY - 0.5f) * h,
                               picture_.transform.localPosition.z});
    engine::GameObject& text = text_.gameObject();
    text.SetLocalPosition({(shape_.textX - shape_.anchorX) * w, (shape_.anchorY - shape_.textY) * h,
                           text.transform.localPosition.z});
    text.SetSize({text.transform.size.x, bodyShare * h});
    laidRevision_ = text_.revision();
    // Keeps Update from taking this pass's own resize for a new change.
    laidHeight_ = h;
}

}  // namespace scene
