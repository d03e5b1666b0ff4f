#include "Scripts/Logic/ScreenSizeController.h"

#include "Engine/CanvasScaler.h"
#include "Engine/World.h"

namespace game {

void ScreenSizeController::Awake() {
    const float width = static_cast<float>(world().screen.width);
    const float height = static_cast<float>(world().screen.height);
    // 16 for exactly 9 : 16; less on a wider screen such as 3 : 4.
    const float r = height * ratioWidth / width;
    const float match = r < ratioHeight ? 1.0f : 0.0f;
    for (engine::CanvasScaler* scaler : canvasList) {
        scaler->matchWidthOrHeight = match;
    }
}

}  // namespace game
