// The battle's heads-up layer: the time gauge across the top, the tap counter at the lower left,
// the pause button at the top right, the power-up burst and the round banner sliding through the
// middle.
#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scene/SoundEvents.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {
namespace {

using engine::AnimationTrack;
using engine::TrackProperty;

// "Play" (about 1.5 s) to "End": "Banner" slides in from the right, holds the round, and swishes
// off to the left; then "Go" slams in and bursts away, the beat on which the fight starts.
engine::AnimationControllerPtr RoundBannerController(float travelX) {
    constexpr float kLength = 1.5f;
    constexpr float kLeave = 0.85f;
    constexpr float kGo = 0.95f;
    constexpr float kBurst = 1.36f;
    return Controller({
        // The drum roll's closing accent lands as the banner leaves and the fight begins.
        WithSounds(
            State("Play", kLength, false, "End",
                  {Keys("Banner", TrackProperty::PositionX,
                        {{0, travelX}, {0.25f, -40}, {0.35f, 0}, {kLeave, 0}, {1.0f, -travelX}}),
                   Keys("Go", TrackProperty::Active, {{0, 0}, {kGo, 1}, {kLength - 0.02f, 0}}),
                   Keys("Go", TrackProperty::ScaleUniform,
                        {{kGo, 0.2f}, {1.06f, 1.2f}, {1.14f, 1}, {kBurst, 1}, {kLength, 1.6f}}),
                   Keys("Go", TrackProperty::Rotation, {{kGo, -25}, {1.08f, 5}, {1.16f, 0}}),
                   Keys("Go", TrackProperty::Alpha, {{kGo, 1}, {kBurst, 1}, {kLength, 0}})}),
            {SoundAt(0, Sound::Ready)}),
        State("End", 1, false, "",
              {Steady("Banner", TrackProperty::PositionX, -travelX), Shown("Go", false)}),
    });
}

// "None" (hidden) and "Show" (a burst that swells and fades, back to "None").
engine::AnimationControllerPtr PowerUpController() {
    return Controller({
        State("None", 1, false, "", {Shown("Burst", false)}),
        WithSounds(State("Show", 1.4f, false, "None",
                         {Shown("Burst", true),
                          Keys("Burst", TrackProperty::ScaleUniform,
                               {{0, 0.3f}, {0.5f, 1.3f}, {1.4f, 1.6f}}),
                          Keys("Burst", TrackProperty::Rotation, {{0, 0}, {1.4f, 90}}),
                          Keys("Burst", TrackProperty::Alpha, {{0, 1}, {0.8f, 0.9f}, {1.4f, 0}})}),
                   {SoundAt(0, Sound::PowerUp)}),
    });
}

void BuildTimer(engine::GameObject& hud, Wiring& wiring) {
    engine::GameObject& base = wiring.Hold("timeBase", Node(hud, "timeBase"));
    wiring.core.timeBase = &base;
    Picture(base, "Frame", Art("gauge_frame"), 0, 870, 900, 90);
    engine::Image& gauge = Picture(base, "timeGauge", Art("gauge_fill_time"), 0, 870, 880, 70);
    gauge.fillMethod = engine::FillMethod::Horizontal;
    gauge.fillOrigin = engine::FillOrigin::Left;
    wiring.core.timeGauge = &wiring.HoldComponent("timeGauge", gauge);
    Picture(base, "TextBase", Art("time_base"), 0, 755, 260, 130);
    wiring.core.timeText = &wiring.Hold(
        "timeText", PlainLabel(base, "timeText", "30.0", 0, 759, 220, 96, styles::kHud));
    base.SetActive(false);
}

// The tap counter at the lower left, clear of the player's arm: the round's taps in the window,
// the little gauge in the slot below it.
void BuildTapCounter(engine::GameObject& hud, Wiring& wiring) {
    engine::GameObject& display = wiring.Hold("hpmDisplay", Node(hud, "hpmDisplay", -365, -805));
    wiring.core.hpmDisplay = &display;
    Picture(display, "Plate", Art("tap_counter"), 0, 0, 300, 210);
    engine::Image& gauge =
        Picture(display, "hpmDisplayImage", Art("gauge_fill_tap"), 0, -57, 236, 30);
    gauge.fillMethod = engine::FillMethod::Horizontal;
    gauge.fillOrigin = engine::FillOrigin::Left;
    gauge.fillAmount = 0;
    wiring.core.hpmDisplayImage = &wiring.HoldComponent("hpmDisplayImage", gauge);
    wiring.core.hpmDisplayText = &wiring.Hold(
        "hpmDisplayText", PlainLabel(display, "hpmDisplayText", " ", 0, 32, 230, 90, styles::kHud));
}

void BuildPauseButton(engine::GameObject& hud, Wiring& wiring) {
    auto& pause =
        PressButton(hud, "btnPause", Art("button_round"), 450, 740, 150, 150,
                    wiring.Handler("ButtonPauseWindow", &game::UIOperator::ButtonPauseWindow));
    Picture(pause.gameObject(), "Icon", Art("icon_pause"), 0, 1, 97, 97);
    wiring.core.btnPause = &wiring.Hold("btnPause", pause.gameObject());
    pause.gameObject().SetActive(false);
}

void BuildRoundBanner(engine::GameObject& hud, Wiring& wiring) {
    engine::GameObject& effect = Node(hud, "powerUpEffect", 0, 330);
    wiring.core.powerUpEffect = &wiring.HoldComponent(
        "powerUpEffect", effect.AddComponent<engine::Animator>(PowerUpController()));
    HearsSounds(effect);
    Picture(effect, "Burst", Art("burst"), 0, 0, 700, 700).gameObject().SetActive(false);

    engine::GameObject& banner = wiring.Hold("roundCount", Node(hud, "roundCount", 0, 120));
    wiring.core.roundCount = &banner;
    banner.AddComponent<engine::Animator>(RoundBannerController(1400));
    Picture(banner, "Go", Art("round_go"), 0, 0, 600, 600).gameObject().SetActive(false);
    HearsSounds(banner);
    engine::GameObject& slide = Node(banner, "Banner", 1400, 0, 1000, 260);
    Picture(slide, "Ribbon", Art("round_banner"), 0, 0, 1000, 260);
    wiring.core.roundCountText =
        &wiring.Hold("roundCountText", PlainLabel(slide, "roundCountText", "Round 1/3", 0, 15, 760,
                                                  140, {110, palette::kCream, 10, palette::kInk}));
    engine::Text& powerUp = Label(slide, "roundCountPowerUpMsg", "UI_POWERUP", 0, -190, 800, 110,
                                  {84, palette::kGold, 10, palette::kInk});
    wiring.core.roundCountPowerUpMsg = &wiring.Hold("roundCountPowerUpMsg", powerUp.gameObject());
    powerUp.gameObject().SetActive(false);
    banner.SetActive(false);
}

}  // namespace

void BuildBattleHud(engine::GameObject& canvas, Wiring& wiring) {
    engine::GameObject& hud = wiring.Hold("battleUI", Node(canvas, "battleUI"));
    wiring.core.battleUI = &hud;
    BuildTimer(hud, wiring);
    BuildTapCounter(hud, wiring);
    BuildPauseButton(hud, wiring);
    BuildRoundBanner(hud, wiring);
    hud.SetActive(false);
}

}  // namespace scene
