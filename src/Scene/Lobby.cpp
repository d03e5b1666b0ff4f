// The lobby: the tavern behind, the title sign at the top, one framed panel per mode in the
// centre with arrows either side, the pulsing start button below.
#include <array>

#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {
namespace {

using engine::AnimationTrack;
using engine::TrackProperty;

// "Show": the lobby's start button pulsing gently, looped.
engine::AnimationControllerPtr StartButtonController() {
    return Controller(
        {State("Show", 1.1f, true, "",
               {Keys("", TrackProperty::ScaleUniform, {{0, 1}, {0.55f, 1.06f}, {1.1f, 1}})})});
}

constexpr float kPanelY = -90;
// The portrait window, the portrait (head box at 0.8) and the name plate of panel_frame, from the
// panel's centre.
constexpr float kWindowY = 90;
constexpr float kPortraitY = 50;
constexpr float kNamePlateY = -295;

struct ModePanel {
    const char* field;
    const char* name;
    const char* portrait;  // the mode's first opponent
    bool canBeLocked;
};
constexpr std::array<ModePanel, 4> kPanels{{
    {"modeEasy", "Easy", "enemy01_", false},
    {"modeMedium", "Normal", "enemy04_", true},
    {"modeHard", "Hard", "enemy07_", true},
    {"modeEndless", "Endless", "enemy10_", false},
}};

engine::GameObject& BuildPanel(engine::GameObject& lobby, const ModePanel& mode) {
    engine::GameObject& panel = Node(lobby, mode.field, 0, kPanelY, 760, 900);
    Picture(panel, "Frame", Art("panel_frame"), 0, 0, 760, 900);
    const std::string look = mode.portrait;
    Picture(panel, "Portrait", Art(look + "head"), 0, kPortraitY, 416, 480);
    Picture(panel, "Face", Art(look + "face_normal"), 0, kPortraitY, 416, 480);
    Label(panel, "Name", mode.name, 0, kNamePlateY, 528, 110, styles::kPanelName);
    if (mode.canBeLocked) {
        // Hidden by the lobby unless the mode is still locked: the portrait darkened, a padlock.
        engine::GameObject& locked = Node(panel, "Disabled");
        Picture(locked, "Shade", {}, 0, kWindowY, 500, 560, engine::Hex(0x1e1410, 0.6f));
        Picture(locked, "Padlock", Art("padlock"), 0, kWindowY - 20, 208, 240);
        locked.SetActive(false);
    }
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildLobby(engine::GameObject& canvas, Wiring& wiring) {
    game::GameCore& core = wiring.core;

    engine::GameObject& back = wiring.Hold("lobbyBack", Node(canvas, "lobbyBack"));
    core.lobbyBack = &back;
    // The wall runs on past the picture's edges on screens wider than 9:16.
    Picture(back, "Wall", {}, 0, 0, 4000, 4000, palette::kWall);
    Picture(back, "Tavern", Art("lobby_back"), 0, 0, 1080, 1920);
    back.SetActive(false);

    engine::GameObject& lobby = wiring.Hold("lobbyUI", Node(canvas, "lobbyUI"));
    core.lobbyUI = &lobby;
    engine::GameObject& sign = Node(lobby, "TitleSign", 0, 710, 900, 500);
    Picture(sign, "Board", Art("title_sign"), 0, 0, 900, 500);
    Label(sign, "Title", "Tavern Arm Wrestling", 0, -58, 720, 250, styles::kTitle);

    engine::GameObject* panels[kPanels.size()];
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        panels[i] = &wiring.Hold(kPanels[i].field, BuildPanel(lobby, kPanels[i]));
    }
    core.modeEasy = panels[0];
    core.modeMedium = panels[1];
    core.modeHard = panels[2];
    core.modeEndless = panels[3];
    wiring.Hold("modeMedium/Disabled", *panels[1]->Find("Disabled"));
    wiring.Hold("modeHard/Disabled", *panels[2]->Find("Disabled"));

    auto& prev =
        PressButton(lobby, "lobbyBtnPrev", Art("arrow_left"), -450, kPanelY, 160, 220,
                    wiring.Handler("ButtonSelectPrev", &game::UIOperator::ButtonSelectPrev));
    core.lobbyBtnPrev = &wiring.Hold("lobbyBtnPrev", prev.gameObject());
    auto& next =
        PressButton(lobby, "lobbyBtnNext", Art("arrow_right"), 450, kPanelY, 160, 220,
                    wiring.Handler("ButtonSelectNext", &game::UIOperator::ButtonSelectNext));
    core.lobbyBtnNext = &wiring.Hold("lobbyBtnNext", next.gameObject());

    auto& start =
        PressButton(lobby, "lobbyBtnStart", Art("button_big"), 0, -680, 640, 200,
                    wiring.Handler("ButtonStartGame", &game::UIOperator::ButtonStartGame));
    ButtonLabel(start, "START", {96, palette::kCream, 10, palette::kInk});
    start.gameObject().AddComponent<engine::Animator>(StartButtonController());
    core.lobbyBtnStart = &wiring.Hold("lobbyBtnStart", start.gameObject());

    lobby.SetActive(false);
}

}  // namespace scene
