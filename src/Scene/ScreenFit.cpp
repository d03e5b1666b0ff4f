/*
 * Turns the difference between the visible canvas and its reference size into a shift, a stretch
 * or a hidden picture for one node. The static functions attach the component and set its fields
 * afterwards; Awake does all the measuring and reads those fields, so it has to run after them and
 * once camera and parent have their final scale. Fields left at their defaults change nothing.
 */
#include "Scene/ScreenFit.h"

#include <algorithm>

#include "Engine/CanvasScaler.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/World.h"

namespace scene {

ScreenFit& ScreenFit::Anchor(engine::GameObject& node, float x, float y) {
    auto& fit = node.AddComponent<ScreenFit>();
    fit.towardsX_ = x;
    fit.towardsY_ = y;
    return fit;
}

ScreenFit& ScreenFit::StretchToHeight(engine::GameObject& node) {
    auto& fit = node.AddComponent<ScreenFit>();
    fit.stretchY_ = true;
    return fit;
}

ScreenFit& ScreenFit::StretchToScreen(engine::GameObject& node) {
    auto& fit = StretchToHeight(node);
    fit.stretchX_ = true;
    return fit;
}

ScreenFit& ScreenFit::ShownWithRoom(engine::GameObject& node, bool atTheSides) {
    auto& fit = node.AddComponent<ScreenFit>();
    fit.needsRoomX_ = atTheSides;
    fit.needsRoomY_ = !atTheSides;
    return fit;
}

void ScreenFit::Awake() {
    engine::GameObject& node = gameObject();
    const engine::GameObject* parent = node.parent();
    if (parent == nullptr) {
        return;
    }
    // The screen in the parent's units.
    const engine::Vector3 scale = parent->WorldScale();
    const float unitsPerPixel = world().camera.WorldUnitsPerPixel();
    // Pixels become world units, then the parent's units: a 3 : 4 screen that shows 1440 x 1920
    // gives roomX (1440 - 1080) / 2 = 180 and roomY 0.
    const float wide = static_cast<float>(world().screen.width) * unitsPerPixel / scale.x;
    const float high = static_cast<float>(world().screen.height) * unitsPerPixel / scale.y;
    const float roomX = std::max(0.0f, (wide - engine::CanvasScaler::kReferenceWidth) / 2);
    const float roomY = std::max(0.0f, (high - engine::CanvasScaler::kReferenceHeight) / 2);
    const engine::Vector3 at = node.transform.localPosition;
    node.SetLocalPosition({at.x + towardsX_ * roomX, at.y + towardsY_ * roomY, at.z});
    engine::Vector3 stretched = node.transform.localScale;
    if (stretchX_) {
        // Multiplies the scale the node already has: 1440 wide gives 1.33, and a view narrower
        // than the reference keeps 1 instead of shrinking it.
        stretched.x *= std::max(1.0f, wide / engine::CanvasScaler::kReferenceWidth);
    }
    if (stretchY_) {
        stretched.y *= std::max(1.0f, high / engine::CanvasScaler::kReferenceHeight);
    }
    node.SetLocalScale(stretched);
    // The room in screen pixels.
    const float pixelsX = roomX * scale.x / unitsPerPixel;
    const float pixelsY = roomY * scale.y / unitsPerPixel;
    // The half-pixel limit keeps a float rounding remainder from counting as room. The node itself
    // stays active.
    if ((needsRoomX_ && pixelsX < 0.5f) || (needsRoomY_ && pixelsY < 0.5f)) {
        if (auto* picture = node.GetComponent<engine::Image>(); picture != nullptr) {
            picture->SetEnabled(false);
        }
    }
}

}  // namespace scene
