// The result screen: the room dimmed, the banner with the outcome at the top, and the buttons
// within the thumb's reach below (the score panel goes between them).
#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Scene/Controllers.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {
namespace {

// Proceeding and retrying never show together, so they share the upper place.
constexpr float kFirstButtonY = -470;
constexpr float kQuitButtonY = -700;
constexpr float kButtonWidth = 600;
constexpr float kButtonHeight = 188;

void BuildBanner(engine::GameObject& result, Wiring& wiring) {
    engine::GameObject& banner = Node(result, "Banner", 0, 560, 960, 300);
    Picture(banner, "Ribbon", Art("result_banner"), 0, 0, 960, 300);
    Label(banner, "Win", "WIN!", 0, 20, 730, 160, {150, palette::kGold, 14, palette::kInk});
    Label(banner, "Lose", "LOSE", 0, 20, 730, 160, {150, palette::kCream, 14, palette::kInk});
    Label(banner, "TimeOver", "TIME OVER", 0, 20, 740, 160,
          {104, palette::kAmber, 12, palette::kInk});
    engine::Text& endless = Label(banner, "resultEndlessText", "Round 1", 0, -210, 760, 120,
                                  {90, palette::kCream, 10, palette::kInk});
    wiring.core.resultEndlessText = &wiring.Hold("resultEndlessText", endless);
    banner.SetActive(false);
}

void BuildButtons(engine::GameObject& result, Wiring& wiring) {
    game::UIOperator* ui = &wiring.ui;
    auto& proceed = PressButton(result, "ButtonProceedRound", Art("button_big"), 0, kFirstButtonY,
                                kButtonWidth, kButtonHeight, [ui] { ui->ButtonProceedRound(); });
    ButtonLabel(proceed, "Next");
    auto& retry = PressButton(result, "ButtonRetryRound", Art("button_big"), 0, kFirstButtonY,
                              kButtonWidth, kButtonHeight, [ui] { ui->ButtonRetryRound(); });
    ButtonLabel(retry, "Retry");
    engine::Image& icon =
        Picture(retry.gameObject(), "retryIconNn", Art("icon_retry"), -200, 6, 100, 100);
    wiring.core.retryIconNn = &wiring.Hold("retryIconNn", icon.gameObject());
    icon.gameObject().SetActive(false);
    auto& quit = PressButton(result, "ButtonQuitRound", Art("button_big"), 0, kQuitButtonY,
                             kButtonWidth, kButtonHeight, [ui] { ui->ButtonQuitRound(); });
    ButtonLabel(quit, "Lobby");
    for (engine::Button* button : {&proceed, &retry, &quit}) {
        button->gameObject().SetActive(false);
    }
}

}  // namespace

void BuildResult(engine::GameObject& canvas, Wiring& wiring) {
    engine::GameObject& result = wiring.Hold("resultUI", Node(canvas, "resultUI"));
    wiring.core.resultUI = &result;
    result.AddComponent<engine::Animator>(controllers::Result());
    Picture(result, "Shade", {}, 0, 0, 4000, 4000, engine::Hex(0x1e1410, 0.55f))
        .gameObject()
        .SetActive(false);
    BuildBanner(result, wiring);
    BuildButtons(result, wiring);
    result.SetActive(false);
}

}  // namespace scene
