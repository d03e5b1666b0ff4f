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

// The outcome's words in Endless, raised and smaller to leave the round room on the ribbon.
constexpr float kEndlessWordsLift = 30;
constexpr float kEndlessWordsScale = 0.74f;

// "Hide" and the six results. Each shows "Banner" with the child "Words/Win", "Words/Lose" or
// "Words/TimeOver" (in Endless raised and smaller, with "resultEndlessText", the round, below
// them on the ribbon) and, after a short beat, the buttons it offers: after a win
// ButtonProceedRound + ButtonQuitRound, after a loss or a time-out ButtonRetryRound +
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
            Shown("Banner/Words/Win", won),
            Shown("Banner/Words/Lose", outcome == Outcome::Lose),
            Shown("Banner/Words/TimeOver", outcome == Outcome::TimeOver),
            Steady("Banner/Words", TrackProperty::PositionY, endless ? kEndlessWordsLift : 0),
            Steady("Banner/Words", TrackProperty::ScaleUniform, endless ? kEndlessWordsScale : 1),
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

// Proceeding and retrying never show together, so they share the upper place, just below the
// score panel; leaving the lobby sits below it, above the tap counter in the lower left corner
// (its plate's top edge at -700).
constexpr float kFirstButtonY = -447;
constexpr float kQuitButtonY = -614;
constexpr float kButtonWidth = 600;
constexpr float kButtonHeight = 156;
// The retry icon at the left end of the face; the words move over beside it.
constexpr float kRetryIconX = -205;
constexpr float kRetryIconSize = 92;

void BuildBanner(engine::GameObject& result, Wiring& wiring) {
    engine::GameObject& banner = Node(result, "Banner", 0, 560, 960, 300);
    Picture(banner, "Ribbon", Art("result_banner"), 0, 0, 960, 300);
    // The ribbon's band runs from 80 above to 40 below the middle, between its gold rules.
    engine::GameObject& words = Node(banner, "Words");
    Label(words, "Win", "UI_WIN", 0, 20, 730, 160, {90, palette::kGold, 14, palette::kInk});
    Label(words, "Lose", "UI_LOSE", 0, 20, 730, 160, {90, palette::kCream, 14, palette::kInk});
    Label(words, "TimeOver", "UI_TIMEOVER", 0, 20, 740, 160,
          {76, palette::kAmber, 12, palette::kInk});
    // In Endless the round reads on the ribbon below the outcome, clear of the score panel and
    // of the opponent's words.
    engine::Text& endless = PlainLabel(banner, "resultEndlessText", "Round 1", 0, -24, 700, 62,
                                       {50, palette::kCream, 8, palette::kInk});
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
    engine::Text& retryLabel = ButtonLabel(retry, "UI_RETRY");
    engine::Image& icon = Picture(retry.gameObject(), "retryIconNn", Art("icon_retry"), kRetryIconX,
                                  6, kRetryIconSize, kRetryIconSize);
    // Retrying is offered only after a loss or a time-out, always with its icon.
    const float left = kRetryIconX + kRetryIconSize / 2 + 16;
    const float right = kButtonWidth * kButtonLabelShare / 2;
    engine::GameObject& label = retryLabel.gameObject();
    const engine::Vector3 at = label.transform.localPosition;
    label.SetLocalPosition({(left + right) / 2, at.y, at.z});
    label.SetSize({right - left, label.transform.size.y});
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
