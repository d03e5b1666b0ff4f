// The lobby: the tavern behind, the title sign at the top, one framed panel per mode in the
// centre with arrows either side, the mode's stars (or Endless's best round) below it, the
// pulsing start button at the bottom, and the small round settings and extra buttons in the
// corners.
#include <array>
#include <string>

#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Scene/AnimationKit.h"
#include "Scene/Decorations.h"
#include "Scene/Layout.h"
#include "Scene/LockedLook.h"
#include "Scene/Margins.h"
#include "Scene/ScreenFit.h"
#include "Scene/Screens.h"
#include "Scene/SettingsButtons.h"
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

// The panel is drawn at 0.9 of panel_frame's size, so the stars fit between it and the start
// button.
constexpr float kPanelY = 15;
constexpr float kPanelScale = 0.9f;
// The portrait window, the portrait (head box at 0.8) and the name plate of panel_frame, from the
// frame's centre in its own units.
constexpr float kWindowY = 90;
constexpr float kPortraitY = 50;
constexpr float kNamePlateY = -295;
// The row under the panel: the stars of a limited mode, or the best Endless round.
constexpr float kStarRowY = -470 - kPanelY;  // from the panel's centre
constexpr float kStarSpacing = 170;
constexpr float kStarSize = 150;
constexpr TextStyle kModeName{58, palette::kInk, 0, palette::kInk};
constexpr TextStyle kLocked{56, palette::kCream, 8, palette::kInk};

struct ModePanel {
    const char* field;
    const char* nameKey;
    const char* portrait;  // the mode's first opponent
    bool limited;          // three opponents, so stars; the others may be locked
};
constexpr std::array<ModePanel, 4> kPanels{{
    {"modeEasy", "UI_MODE_EASY", "enemy01_", true},
    {"modeMedium", "UI_MODE_NORMAL", "enemy04_", true},
    {"modeHard", "UI_MODE_HARD", "enemy07_", true},
    {"modeEndless", "UI_MODE_ENDLESS", "enemy10_", false},
}};

float StarX(int i) {
    return static_cast<float>(i - 1) * kStarSpacing;
}

// The lock over a mode not yet opened: the portrait darkened, a padlock, the word.
void BuildLock(engine::GameObject& panel) {
    engine::GameObject& locked = Node(panel, "Disabled");
    locked.SetLocalScale({kPanelScale, kPanelScale, 1});
    Picture(locked, "Shade", {}, 0, kWindowY, 500, 560, engine::Hex(0x1e1410, 0.6f));
    Picture(locked, "Padlock", Art("padlock"), 0, kWindowY + 30, 208, 240);
    Label(locked, "Locked", "UI_LOCKED", 0, kWindowY - 160, 480, 90, kLocked);
    locked.SetActive(false);
}

engine::GameObject& BuildPanel(engine::GameObject& lobby, const ModePanel& mode, Wiring& wiring) {
    engine::GameObject& panel = Node(lobby, mode.field, 0, kPanelY, 760, 900);
    engine::GameObject& body = Node(panel, "Body");
    body.SetLocalScale({kPanelScale, kPanelScale, 1});
    Picture(body, "Frame", Art("panel_frame"), 0, 0, 760, 900);
    const std::string look = mode.portrait;
    Picture(body, "Portrait", Art(look + "head"), 0, kPortraitY, 416, 480);
    Picture(body, "Face", Art(look + "face_normal"), 0, kPortraitY, 416, 480);
    if (std::string_view(mode.field) == "modeEasy") {
        // Before the first round the Easy table greets a newcomer; after it, it is Easy.
        engine::Text& newbie =
            Label(body, "modeNameNewbie", "UI_MODE_NEWBIE", 0, kNamePlateY, 528, 110, kModeName);
        wiring.core.modeNameNewbie = &wiring.Hold("modeNameNewbie", newbie.gameObject());
        engine::Text& easy =
            Label(body, "modeNameEasy", mode.nameKey, 0, kNamePlateY, 528, 110, kModeName);
        wiring.core.modeNameEasy = &wiring.Hold("modeNameEasy", easy.gameObject());
        easy.gameObject().SetActive(false);
    } else {
        Label(body, "Name", mode.nameKey, 0, kNamePlateY, 528, 110, kModeName);
    }
    if (mode.limited) {
        for (int i = 0; i < 3; ++i) {
            Picture(panel, "StarSlot" + std::to_string(i), Art("star_off"), StarX(i), kStarRowY,
                    kStarSize, kStarSize);
        }
    }
    if (mode.limited && std::string_view(mode.field) != "modeEasy") {
        BuildLock(panel);
    }
    panel.SetActive(false);
    return panel;
}

void BuildEndlessBest(engine::GameObject& panel, Wiring& wiring) {
    Label(panel, "BestCaption", "UI_SCORE_BEST", 0, kStarRowY + 45, 600, 60, styles::kSmall);
    engine::Text& best = PlainLabel(panel, "modeEndlessBest", "0 Round", 0, kStarRowY - 25, 600, 90,
                                    {76, palette::kGold, 10, palette::kInk});
    wiring.core.modeEndlessBest = &wiring.Hold("modeEndlessBest", best);
}

// The lit stars, over the empty slots of whichever limited panel shows.
void BuildStars(engine::GameObject& lobby, Wiring& wiring) {
    for (int i = 0; i < 3; ++i) {
        const std::string field = "lobbyStars" + std::to_string(i);
        engine::Image& star = Picture(lobby, field, Art("star_on"), StarX(i), kPanelY + kStarRowY,
                                      kStarSize, kStarSize);
        wiring.core.lobbyStars.push_back(&wiring.Hold(field, star.gameObject()));
        star.gameObject().SetActive(false);
    }
}

// The corners: the settings at the top (sound and music on the left, the language on the right,
// clear of the title sign), the etc window and the games service at the bottom left, the store
// pages and the reset at the bottom right. Each keeps to its corner on every screen.
constexpr float kCornerX = 450;
constexpr float kTopRowY = 870;
constexpr float kBottomRowY = -875;
constexpr float kRowStep = 165;

void BuildCornerButtons(engine::GameObject& lobby, Wiring& wiring) {
    using game::UIOperator;
    ScreenFit::Anchor(SoundToggle(lobby, -kCornerX, kTopRowY, wiring), -1, 1);
    ScreenFit::Anchor(MusicToggle(lobby, -kCornerX, kTopRowY - 170, wiring), -1, 1);
    // In from the corner, so the longest name under it stays on screen.
    engine::Button& language =
        LanguageButton(lobby, "ChangeLanguage", 540 - kLanguageNameWidth / 2 - 5, kTopRowY, wiring);
    ScreenFit::Anchor(language.gameObject(), 1, 1);
    struct Corner {
        const char* handler;
        void (UIOperator::*action)();
        const char* icon;
        float x;
    };
    const Corner bottom[] = {
        {"OpenWindow_ETC", &UIOperator::OpenWindow_ETC, "icon_letters", -kCornerX},
        {"ButtonAchievements", &UIOperator::ButtonAchievements, "icon_achievements",
         -kCornerX + kRowStep},
        {"ButtonLeaderboard", &UIOperator::ButtonLeaderboard, "icon_leaderboard",
         -kCornerX + 2 * kRowStep},
        {"ButtonRateTheGame", &UIOperator::ButtonRateTheGame, "icon_rate", kCornerX - 2 * kRowStep},
        {"ButtonMoreInfo", &UIOperator::ButtonMoreInfo, "icon_more_games", kCornerX - kRowStep},
        {"ButtonResetGame", &UIOperator::ButtonResetGame, "icon_reset", kCornerX},
    };
    for (const Corner& c : bottom) {
        engine::Button& button = RoundButton(lobby, c.handler, c.icon, c.x, kBottomRowY,
                                             wiring.Handler(c.handler, c.action));
        ScreenFit::Anchor(button.gameObject(), c.x < 0 ? -1.0f : 1.0f, -1);
    }
}

}  // namespace

void BuildLobby(engine::GameObject& canvas, Wiring& wiring) {
    game::GameCore& core = wiring.core;

    engine::GameObject& back = wiring.Hold("lobbyBack", Node(canvas, "lobbyBack"));
    core.lobbyBack = &back;
    // The wall runs on past the picture's edges on screens wider than 9:16.
    Picture(back, "Wall", {}, 0, 0, 4000, 4000, palette::kWall);
    AddLobbyMargins(back);
    Picture(back, "Tavern", Art("lobby_back"), 0, 0, 1080, 1920);
    AddLobbyDecorations(back);
    back.SetActive(false);

    engine::GameObject& lobby = wiring.Hold("lobbyUI", Node(canvas, "lobbyUI"));
    core.lobbyUI = &lobby;
    // A little smaller than on the intro, for the buttons in the top corners; it hangs from the
    // top of the screen and swings a little.
    constexpr float kSignScale = 0.74f;
    engine::GameObject& sign = Node(lobby, "TitleSign", 0, 960);
    sign.SetLocalScale({kSignScale, kSignScale, 1});
    SwingGently(sign);
    AddSignChains(sign, 0);
    Picture(sign, "Board", Art("title_sign"), 0, -250, 900, 500);
    Label(sign, "Title", "UI_TITLE", 0, -308, 748, 250, styles::kTitle);

    engine::GameObject* panels[kPanels.size()];
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        panels[i] = &wiring.Hold(kPanels[i].field, BuildPanel(lobby, kPanels[i], wiring));
    }
    core.modeEasy = panels[0];
    core.modeMedium = panels[1];
    core.modeHard = panels[2];
    core.modeEndless = panels[3];
    wiring.Hold("modeMedium/Disabled", *panels[1]->Find("Disabled"));
    wiring.Hold("modeHard/Disabled", *panels[2]->Find("Disabled"));
    BuildEndlessBest(*panels[3], wiring);
    BuildStars(lobby, wiring);

    auto& prev =
        PressButton(lobby, "lobbyBtnPrev", Art("arrow_left"), -440, kPanelY, 160, 220,
                    wiring.Handler("ButtonSelectPrev", &game::UIOperator::ButtonSelectPrev));
    core.lobbyBtnPrev = &wiring.Hold("lobbyBtnPrev", prev.gameObject());
    auto& next =
        PressButton(lobby, "lobbyBtnNext", Art("arrow_right"), 440, kPanelY, 160, 220,
                    wiring.Handler("ButtonSelectNext", &game::UIOperator::ButtonSelectNext));
    core.lobbyBtnNext = &wiring.Hold("lobbyBtnNext", next.gameObject());

    auto& start =
        PressButton(lobby, "lobbyBtnStart", Art("button_big"), 0, -665, 640, 200,
                    wiring.Handler("ButtonStartGame", &game::UIOperator::ButtonStartGame));
    engine::Text& startLabel =
        ButtonLabel(start, "UI_START", {96, palette::kCream, 10, palette::kInk});
    start.gameObject().AddComponent<engine::Animator>(StartButtonController());
    auto& lockedLook = start.gameObject().AddComponent<LockedLook>();
    lockedLook.image = start.gameObject().GetComponent<engine::Image>();
    lockedLook.label = &startLabel;
    lockedLook.open = Art("button_big");
    lockedLook.locked = Art("button_big_dim");
    lockedLook.lockMarks = {panels[1]->Find("Disabled"), panels[2]->Find("Disabled")};
    core.lobbyBtnStart = &wiring.Hold("lobbyBtnStart", start.gameObject());
    BuildCornerButtons(lobby, wiring);

    lobby.SetActive(false);
}

}  // namespace scene
