// The punch exchange on the opponent and on the HUD: the opponent's throwing arm, the bull's-eye
// and the head-hit burst on the head, the rage gauge with the player's fist at the lower right,
// what the dump tells of them and where a bot strikes.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/JsonWriter.h"
#include "Engine/SpriteRenderer.h"
#include "Scene/AnimationKit.h"
#include "Scene/EnemyLooks.h"
#include "Scene/Layout.h"
#include "Scene/ScreenPoints.h"
#include "Scene/Screens.h"
#include "Scene/SoundEvents.h"
#include "Scripts/Logic/EnemyAppearance.h"
#include "Scripts/Logic/GameCore.h"

namespace scene {
namespace {

using engine::TrackProperty;

// On the head, in art pixels from the neck (the head turns about it): the forehead first, the
// big hit, then the cheeks and the chin.
constexpr engine::Vector2 kBullsEyePlaces[] = {{0, 340}, {-125, 205}, {125, 205}, {0, 85}};
// The cocked fist by the opponent's free shoulder (art pixels in the opponent's units).
constexpr engine::Vector2 kThrowingFist{380, 180};
constexpr float kThrowingFistSize = 240;

// "Stop" (no fist on its way) and "Ready" (a fist cocked at the free shoulder, trembling).
engine::AnimationControllerPtr ThrowingArmController() {
    return Controller({
        State("Stop", 1, false, "", {Shown("Fist", false)}),
        State("Ready", 0.4f, true, "",
              {Shown("Fist", true),
               Keys("Fist", TrackProperty::ScaleUniform, {{0, 0.9f}, {0.2f, 1.05f}, {0.4f, 0.9f}}),
               Keys("Fist", TrackProperty::Rotation, {{0, -8}, {0.2f, 8}, {0.4f, -8}})}),
    });
}

// The bull's-eye throbs while a ring pings out of it: tap here. Each throb is a heartbeat (the
// clip's lub-dub is over well before the next one).
engine::AnimationControllerPtr BullsEyeController() {
    return Controller({WithSounds(
        State("Pulse", 0.7f, true, "",
              {Keys("Target", TrackProperty::ScaleUniform, {{0, 1}, {0.35f, 1.14f}, {0.7f, 1}}),
               Keys("Ring", TrackProperty::ScaleUniform, {{0, 0.8f}, {0.7f, 1.6f}}),
               Keys("Ring", TrackProperty::Alpha, {{0, 1}, {0.7f, 0}})}),
        {SoundAt(0, Sound::Heartbeat)})});
}

// "None" (nothing shown) and "Play" (the starburst pops, turns and fades, back to "None").
engine::AnimationControllerPtr HeadHitController() {
    return Controller({
        State("None", 1, false, "", {Shown("Burst", false)}),
        State("Play", 0.5f, false, "None",
              {Shown("Burst", true),
               Keys("Burst", TrackProperty::ScaleUniform, {{0, 0.3f}, {0.1f, 1.25f}, {0.5f, 1}}),
               Keys("Burst", TrackProperty::Rotation, {{0, -15}, {0.5f, 15}}),
               Keys("Burst", TrackProperty::Alpha, {{0, 1}, {0.3f, 1}, {0.5f, 0}})}),
    });
}

// Where the player's fist stands, from the gauge's centre (canvas units).
constexpr float kFistX = 150;
constexpr float kFistLow = -125;
constexpr float kFistHigh = -40;

// How the player's fist is posed through a state: a tint (dim at rest) and keys for the rest.
struct FistPose {
    float tint = 1;
    std::vector<engine::Keyframe> x, y, scale, rotation, alpha;
};

std::vector<engine::AnimationTrack> Posed(FistPose pose, std::vector<engine::AnimationTrack> more) {
    std::vector<engine::AnimationTrack> tracks{
        Steady("Fist", TrackProperty::ColorR, pose.tint),
        Steady("Fist", TrackProperty::ColorG, pose.tint),
        Steady("Fist", TrackProperty::ColorB, pose.tint),
        Keys("Fist", TrackProperty::PositionX, std::move(pose.x)),
        Keys("Fist", TrackProperty::PositionY, std::move(pose.y)),
        Keys("Fist", TrackProperty::ScaleUniform, std::move(pose.scale)),
        Keys("Fist", TrackProperty::Rotation, std::move(pose.rotation)),
        Keys("Fist", TrackProperty::Alpha, std::move(pose.alpha)),
    };
    for (engine::AnimationTrack& track : more) {
        tracks.push_back(std::move(track));
    }
    return tracks;
}

// The player's fist beside the rage gauge, and the gauge with it. "Stay": the fist dim, peeking
// over the gauge. "Ready": the fist raised and bright, the whole gauge throbbing in its glow.
// "Attack": the fist flies up at the opponent's head and is gone, then back to "Stay".
engine::AnimationControllerPtr PlayerFistController() {
    const FistPose stay{0.6f, {{0, kFistX}}, {{0, kFistLow}}, {{0, 1}}, {{0, 0}}, {{0, 1}}};
    const FistPose ready{1,
                         {{0, kFistX}},
                         {{0, kFistHigh}, {0.3f, kFistHigh + 22}, {0.6f, kFistHigh}},
                         {{0, 1}},
                         {{0, -4}, {0.3f, 4}, {0.6f, -4}},
                         {{0, 1}}};
    const FistPose attack{1,
                          {{0, kFistX}, {0.2f, kFistX - 400}},
                          {{0, kFistHigh}, {0.2f, 1350}},
                          {{0, 1.1f}, {0.2f, 0.45f}},
                          {{0, -20}},
                          {{0, 1}, {0.16f, 1}, {0.22f, 0}}};
    return Controller({
        State("Stay", 1, false, "",
              Posed(stay, {Shown("Glow", false), Steady("", TrackProperty::ScaleUniform, 1)})),
        State("Ready", 0.6f, true, "",
              Posed(ready,
                    {Shown("Glow", true),
                     Keys("Glow", TrackProperty::Alpha, {{0, 0.5f}, {0.3f, 1}, {0.6f, 0.5f}}),
                     Keys("", TrackProperty::ScaleUniform, {{0, 1}, {0.3f, 1.07f}, {0.6f, 1}})})),
        State("Attack", 0.35f, false, "Stay",
              Posed(attack, {Shown("Glow", false), Steady("", TrackProperty::ScaleUniform, 1)})),
    });
}

// A HUD picture that leaves presses to what lies beneath it (a fist flying under the gauge).
engine::Image& Seen(engine::Image& image) {
    image.blocksPresses = false;
    return image;
}

void BuildThrowingArm(Wiring& wiring) {
    engine::GameObject& enemy = *wiring.core.battleFrame->Find("Enemy");
    engine::GameObject& arm = Node(enemy, "enemyFist", Px(kThrowingFist.x), Px(kThrowingFist.y));
    wiring.core.enemyFist = &wiring.HoldComponent(
        "enemyFist", arm.AddComponent<engine::Animator>(ThrowingArmController()));
    // The opponent's own fist; the flying fists wear the same picture.
    auto& fist = Sprite(arm, "Fist", Art("enemy01_fist"), 0, 0, Px(kThrowingFistSize),
                        Px(kThrowingFistSize));
    fist.gameObject().SetActive(false);
    Looks(wiring).fist = &wiring.HoldComponent("fist", fist);
}

void BuildHeadMarks(Wiring& wiring) {
    game::GameCore& core = wiring.core;
    engine::GameObject& head = core.enemyHead->gameObject();
    int index = 0;
    for (const engine::Vector2 place : kBullsEyePlaces) {
        const std::string name = "bullsEyePos" + std::to_string(index++);
        core.bullsEyePos.push_back(&wiring.Hold(name, Node(head, name, Px(place.x), Px(place.y))));
    }
    engine::GameObject& mark = wiring.Hold("bullsEyeMark", Node(head, "bullsEyeMark"));
    core.bullsEyeMark = &mark;
    mark.AddComponent<engine::Animator>(BullsEyeController());
    HearsSounds(mark);
    Sprite(mark, "Ring", Art("fist_target_ring"), 0, 0, Px(260), Px(260)).color = palette::kGold;
    Sprite(mark, "Target", Art("bullseye"), 0, 0, Px(190), Px(190));
    mark.SetActive(false);

    engine::GameObject& effect = wiring.Hold("headHitEffect", Node(head, "headHitEffect"));
    core.headHitEffect = &effect;
    effect.AddComponent<engine::Animator>(HeadHitController());
    Sprite(effect, "Burst", Art("head_burst"), 0, 0, Px(380), Px(380))
        .gameObject()
        .SetActive(false);
    effect.SetActive(false);
}

void BuildRageGauge(Wiring& wiring) {
    game::GameCore& core = wiring.core;
    engine::GameObject& base = wiring.Hold("rageBase", Node(*core.battleUI, "rageBase", 250, -880));
    core.rageBase = &base;
    engine::GameObject& group = Node(base, "playerFist");
    core.playerFist = &wiring.HoldComponent(
        "playerFist", group.AddComponent<engine::Animator>(PlayerFistController()));
    Seen(Picture(group, "Glow", Art("rage_gauge_glow"), kFistX, 120, 340, 340))
        .gameObject()
        .SetActive(false);
    // Behind the gauge, so that at rest it only peeks over it; its picture's pivot is the
    // bottom of the arm.
    engine::GameObject& fist = Node(group, "Fist", kFistX, kFistLow);
    Seen(Picture(fist, "Picture", Art("player_fist"), 0, 132, 230, 265));
    Seen(Picture(group, "Frame", Art("rage_gauge_frame"), 0, 0, 460, 110));
    engine::Image& gauge =
        Seen(Picture(group, "rageGauge", Art("rage_gauge_fill"), 28, 0, 376, 70));
    gauge.fillMethod = engine::FillMethod::Horizontal;
    gauge.fillOrigin = engine::FillOrigin::Left;
    gauge.fillAmount = 0;
    core.rageGauge = &wiring.HoldComponent("rageGauge", gauge);
    base.SetActive(false);
}

// The current (or last) place of the bull's-eye, on screen.
std::optional<SceneIndex::ScreenPoint> BullsEyePlace(const game::GameCore& core) {
    const auto index = static_cast<std::size_t>(core.bullsEyeEnabledNum);
    if (index >= core.bullsEyePos.size()) {
        return std::nullopt;
    }
    return ScreenPointOf(*core.bullsEyePos[index]);
}

void DumpPunch(engine::JsonWriter& out, const game::GameCore& core) {
    out.Field("rageAmount", core.rageAmount);
    out.Key("bullsEye");
    out.BeginObject();
    out.Field("on", core.bullsEyeEnabled);
    out.Field("index", core.bullsEyeEnabledNum);
    out.Key("screen");
    if (const auto place = BullsEyePlace(core)) {
        WriteScreenPoint(out, *place);
    } else {
        out.Null();
    }
    out.EndObject();
}

}  // namespace

void BuildPunchExchange(Wiring& wiring) {
    BuildThrowingArm(wiring);
    BuildHeadMarks(wiring);
    BuildRageGauge(wiring);
    const game::GameCore* core = &wiring.core;
    wiring.DumpSection([core](engine::JsonWriter& out) { DumpPunch(out, *core); });
    wiring.TapTarget("bullseye", [core]() -> std::optional<SceneIndex::ScreenPoint> {
        if (!core->bullsEyeEnabled) {
            return std::nullopt;
        }
        return BullsEyePlace(*core);
    });
}

}  // namespace scene
