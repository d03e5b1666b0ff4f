// The result screen: the room dimmed, the banner with the outcome at the top, the score panel of
// a win below it (ScorePanel.cpp), and the buttons within the thumb's reach below.
#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scene/ScorePanel.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {
namespace {

using engine::AnimationTrack;
using engine::TrackProperty;

// "Hide" and the six results. Each shows "Banner" with the child "Win", "Lose" or "TimeOver"
// (and "resultEndlessText" in Endless) and, after a short beat, the buttons it offers: after a
// win ButtonProceedRound + ButtonQuitRound, after a loss or a time-out ButtonRetryRound +
// ButtonQuitRound.
engine::AnimationControllerPtr ResultController() {
    // The buttons wait a beat, so the last frantic taps of the round do not press them.
    constexpr float kButtonsAt = 0.7f;
    enum class Outcome { Win, Lose, TimeOver };
    auto result = [&](std::string name, Outcome outcome, bool endless) {
        const bool won = outcome == Outcome::Win;
        std::vector<AnimationTrack> tracks{
            Shown("Shade", true),
            Keys("Shade", TrackProperty::Alpha, {{0, 0}, {0.3f, 1}}),
            Shown("Banner", true),
            Keys("Banner", TrackProperty::ScaleUniform, {{0, 0.2f}, {0.22f, 1.12f}, {0.34f, 1}}),
            Shown("Banner/Win", won),
            Shown("Banner/Lose", outcome == Outcome::Lose),
            Shown("Banner/TimeOver", outcome == Outcome::TimeOver),
            Shown("Banner/resultEndlessText", endless),
            won ? ShownFrom("ButtonProceedRound", kButtonsAt) : Shown("ButtonProceedRound", false),
            won ? Shown("ButtonRetryRound", false) : ShownFrom("ButtonRetryRound", kButtonsAt),
            ShownFrom("ButtonQuitRound", kButtonsAt),
        };
        return State(std::move(name), 1, false, "", std::move(tracks));
    };
    return Controller({
        State("Hide", 1, false, "",
              {Shown("Shade", false), Shown("Banner", false), Shown("ButtonProceedRound", false),
               Shown("ButtonRetryRound", false), Shown("ButtonQuitRound", false)}),
        result("LimitedWin", Outcome::Win, false),
        result("LimitedLose", Outcome::Lose, false),
        result("LimitedTimeOver", Outcome::TimeOver, false),
        result("EndlessWin", Outcome::Win, true),
        result("EndlessLose", Outcome::Lose, true),
        result("EndlessTimeOver", Outcome::TimeOver, true),
    });
}

// Proceeding and retrying never show together, so they share the upper place.
constexpr float kFirstButtonY = -470;
constexpr float kQuitButtonY = -700;
constexpr float kButtonWidth = 600;
constexpr float kButtonHeight = 188;

void BuildBanner(engine::GameObject& result, Wiring& wiring) {
    engine::GameObject& banner = Node(result, "Banner", 0, 560, 960, 300);
    Picture(banner, "Ribbon", Art("result_banner"), 0, 0, 960, 300);
    Label(banner, "Win", "UI_WIN", 0, 20, 730, 160, {90, palette::kGold, 14, palette::kInk});
    Label(banner, "Lose", "UI_LOSE", 0, 20, 730, 160, {90, palette::kCream, 14, palette::kInk});
    Label(banner, "TimeOver", "UI_TIMEOVER", 0, 20, 740, 160,
          {76, palette::kAmber, 12, palette::kInk});
    engine::Text& endless = PlainLabel(banner, "resultEndlessText", "Round 1", 0, -210, 760, 120,
                                       {90, palette::kCream, 10, palette::kInk});
    wiring.core.resultEndlessText = &wiring.Hold("resultEndlessText", endless);
    banner.SetActive(false);
}

void BuildButtons(engine::GameObject& result, Wiring& wiring) {
    auto& proceed = PressButton(
        result, "ButtonProceedRound", Art("button_big"), 0, kFirstButtonY, kButtonWidth,
        kButtonHeight, wiring.Handler("ButtonProceedRound", &game::UIOperator::ButtonProceedRound));
    ButtonLabel(proceed, "UI_NEXT");
    auto& retry = PressButton(
        result, "ButtonRetryRound", Art("button_big"), 0, kFirstButtonY, kButtonWidth,
        kButtonHeight, wiring.Handler("ButtonRetryRound", &game::UIOperator::ButtonRetryRound));
    ButtonLabel(retry, "UI_RETRY");
    engine::Image& icon =
        Picture(retry.gameObject(), "retryIconNn", Art("icon_retry"), -200, 6, 100, 100);
    wiring.core.retryIconNn = &wiring.Hold("retryIconNn", icon.gameObject());
    icon.gameObject().SetActive(false);
    auto& quit = PressButton(result, "ButtonQuitRound", Art("button_big"), 0, kQuitButtonY,
                             kButtonWidth, kButtonHeight,
                             wiring.Handler("ButtonQuitRound", &game::UIOperator::ButtonQuitRound));
    ButtonLabel(quit, "UI_LOBBY");
    for (engine::Button* button : {&proceed, &retry, &quit}) {
        button->gameObject().SetActive(false);
    }
}

}  // namespace

void BuildResult(engine::GameObject& canvas, Wiring& wiring) {
    engine::GameObject& result = wiring.Hold("resultUI", Node(canvas, "resultUI"));
    wiring.core.resultUI = &result;
    result.AddComponent<engine::Animator>(ResultController());
    Picture(result, "Shade", {}, 0, 0, 4000, 4000, engine::Hex(0x1e1410, 0.55f))
        .gameObject()
        .SetActive(false);
    BuildBanner(result, wiring);
    BuildScorePanel(result, wiring);
    BuildButtons(result, wiring);
    result.SetActive(false);
}

}  // namespace scene
