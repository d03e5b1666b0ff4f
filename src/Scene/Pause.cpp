// The pause window: a wooden board over the dimmed duel with continue and quit, and below them
// the sound and music toggles and the language button.
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scene/SettingsButtons.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {

void BuildPause(engine::GameObject& canvas, Wiring& wiring) {
    engine::GameObject& pause = wiring.Hold("pauseUI", Node(canvas, "pauseUI"));
    wiring.core.pauseUI = &pause;
    // Added before the board, so that the board and buttons draw over it. At 4000 a side it covers
    // even the widest (1440) and tallest (2520) canvas.
    Picture(pause, "Shade", {}, 0, 0, 4000, 4000, palette::kWindowShade);
    Picture(pause, "Board", Art("board"), 0, 0, 860, 1000);
    Label(pause, "Title", "UI_PAUSED", 0, 345, 640, 130, styles::kTitle);
    // The two buttons are 180 tall with centres 210 apart, which leaves a gap of 30 between them:
    // this one ends at 55 and the next starts at 25.
    auto& resume =
        PressButton(pause, "ButtonPauseContinue", Art("button_big"), 0, 145, 576, 180,
                    wiring.Handler("ButtonPauseContinue", &game::UIOperator::ButtonPauseContinue));
    ButtonLabel(resume, "UI_CONTINUE");
    auto& quit = PressButton(pause, "ButtonPauseQuit", Art("button_big"), 0, -65, 576, 180,
                             wiring.Handler("ButtonPauseQuit", &game::UIOperator::ButtonPauseQuit));
    ButtonLabel(quit, "UI_QUIT");
    constexpr float kSettingsY = -275;
    constexpr float kSettingsStep = 200;
    SoundToggle(pause, -kSettingsStep, kSettingsY, wiring);
    MusicToggle(pause, 0, kSettingsY, wiring);
    LanguageButton(pause, "ChangeLanguagePause", kSettingsStep, kSettingsY, wiring);
    // The window is built whole and left hidden. Its parts stay active under the root, so
    // switching the root alone shows or hides everything.
    pause.SetActive(false);
}

}  // namespace scene
