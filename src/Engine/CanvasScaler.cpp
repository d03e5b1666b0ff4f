/*
 * Scales its object so that canvas units keep their place in the world on the current screen, at
 * Awake and again on each Update.
 */
#include "Engine/CanvasScaler.h"

#include <cmath>
#include <cstdint>

#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/World.h"

namespace engine {

float CanvasScaler::ScaleFactor() const {
    const Screen& screen = world().screen;
    const float logWidth = std::log(static_cast<float>(screen.width) / kReferenceWidth);
    const float logHeight = std::log(static_cast<float>(screen.height) / kReferenceHeight);
    // Blending the logarithms gives a geometric mean: at 2160 x 1920 with a match of 0.5, the
    // ratios 2 and 1 give about 1.41, not 1.5.
    return std::exp(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

void CanvasScaler::Apply() {
    const Screen& screen = world().screen;
    // The bits are compared so that even a NaN match equals itself and does not bring the
    // logarithms back every frame.
    if (screen.width != factorWidth_ || screen.height != factorHeight_ ||
        BitsOf(matchWidthOrHeight) != BitsOf(factorMatch_)) {
        factor_ = ScaleFactor();
        factorWidth_ = screen.width;
        factorHeight_ = screen.height;
        factorMatch_ = matchWidthOrHeight;
    }
    const float worldPerCanvasUnit = factor_ * world().camera.WorldUnitsPerPixel();
    gameObject().SetLocalScale({worldPerCanvasUnit, worldPerCanvasUnit, 1});
}

void CanvasScaler::Awake() {
    Apply();
}

void CanvasScaler::Update() {
    Apply();
}

}  // namespace engine
