#include "Scene/ScreenFit.h"

#include <algorithm>

#include "Engine/CanvasScaler.h"
#include "Engine/GameObject.h"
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

void ScreenFit::Awake() {
    engine::GameObject& node = gameObject();
    const engine::GameObject* parent = node.parent();
    if (parent == nullptr) {
        return;
    }
    // The screen in the parent's units.
    const engine::Vector3 scale = parent->WorldScale();
    const float unitsPerPixel = world().camera.WorldUnitsPerPixel();
    const float wide = static_cast<float>(world().screen.width) * unitsPerPixel / scale.x;
    const float high = static_cast<float>(world().screen.height) * unitsPerPixel / scale.y;
    const float roomX = std::max(0.0f, (wide - engine::CanvasScaler::kReferenceWidth) / 2);
    const float roomY = std::max(0.0f, (high - engine::CanvasScaler::kReferenceHeight) / 2);
    node.transform.localPosition.x += towardsX_ * roomX;
    node.transform.localPosition.y += towardsY_ * roomY;
    if (stretchX_) {
        node.transform.localScale.x *= std::max(1.0f, wide / engine::CanvasScaler::kReferenceWidth);
    }
    if (stretchY_) {
        node.transform.localScale.y *=
            std::max(1.0f, high / engine::CanvasScaler::kReferenceHeight);
    }
}

}  // namespace scene
