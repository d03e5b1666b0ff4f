// The pause window: a wooden board over the dimmed duel with continue and quit (the sound and
// music toggles join it later).
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {

void BuildPause(engine::GameObject& canvas, Wiring& wiring) {
    engine::GameObject& pause = wiring.Hold("pauseUI", Node(canvas, "pauseUI"));
    wiring.core.pauseUI = &pause;
    Picture(pause, "Shade", {}, 0, 0, 4000, 4000, engine::Hex(0x1e1410, 0.55f));
    Picture(pause, "Board", Art("board"), 0, 0, 860, 1000);
    Label(pause, "Title", "UI_PAUSED", 0, 330, 640, 130, styles::kTitle);
    auto& resume =
        PressButton(pause, "ButtonPauseContinue", Art("button_big"), 0, 110, 576, 180,
                    wiring.Handler("ButtonPauseContinue", &game::UIOperator::ButtonPauseContinue));
    ButtonLabel(resume, "UI_CONTINUE");
    auto& quit = PressButton(pause, "ButtonPauseQuit", Art("button_big"), 0, -110, 576, 180,
                             wiring.Handler("ButtonPauseQuit", &game::UIOperator::ButtonPauseQuit));
    ButtonLabel(quit, "UI_QUIT");
    pause.SetActive(false);
}

}  // namespace scene
