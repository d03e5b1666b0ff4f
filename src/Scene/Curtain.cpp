// The curtain: two red velvet curtains closing from the sides over a change of screen.
#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scene/Controllers.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/GameCore.h"

namespace scene {

void BuildCurtain(engine::GameObject& canvas, Wiring& wiring) {
    // Drawn a third wider than the art so that, closed, they still reach the edges of screens up
    // to 3:4 (1440 canvas units wide); open, they wait beyond those edges. Full height keeps the
    // valance in sight.
    constexpr float kWidth = 560 * 1.32f;
    constexpr float kHeight = 1920;
    constexpr float kClosedX = kWidth / 2 - 60;  // overlapping so no gap of the fringe shows
    constexpr float kOpenX = 720 + kWidth / 2 + 20;
    engine::GameObject& curtain = wiring.Hold("curtainUI", Node(canvas, "curtainUI"));
    wiring.core.curtainUI = &curtain;
    curtain.AddComponent<engine::Animator>(controllers::Curtain(kOpenX, kClosedX));
    Picture(curtain, "Left", Art("curtain_left"), -kOpenX, 0, kWidth, kHeight);
    Picture(curtain, "Right", Art("curtain_right"), kOpenX, 0, kWidth, kHeight);
    curtain.SetActive(false);
}

}  // namespace scene
