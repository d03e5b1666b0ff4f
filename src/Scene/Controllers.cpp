/*
 * Builds the keyframe tables an animator plays for the curtains, intro, banners, results,
 * characters and lobby button. The helpers nest: Keys makes a track, State gathers tracks under a
 * name, and Make wraps states and triggers in a shared const controller. Control passes on by the
 * next name given to State, or by the trigger rows of Crowd and PlayerHand. State names, paths and
 * triggers are plain strings, so renaming one means renaming it wherever it is used.
 */
#include "Scene/Controllers.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "Scene/Layout.h"

namespace scene::controllers {
namespace {

using engine::AnimationController;
using engine::AnimationState;
using engine::AnimationTrack;
using engine::Keyframe;
using engine::TrackProperty;

// Key times are in seconds, in rising order. An empty path addresses the animator's own object.
AnimationTrack Keys(std::string path, TrackProperty property, std::vector<Keyframe> keys) {
    return AnimationTrack{std::move(path), property, std::move(keys), {}};
}
AnimationTrack Hold(std::string path, TrackProperty property, float value) {
    return Keys(std::move(path), property, {{0, value}});
}
AnimationTrack Shown(std::string path, bool on) {
    return Hold(std::move(path), TrackProperty::Active, on ? 1.0f : 0.0f);
}
// The key at 0 hides the node first; without it, times before the first key would sample as shown.
AnimationTrack ShownFrom(std::string path, float time) {
    return Keys(std::move(path), TrackProperty::Active, {{0, 0}, {time, 1}});
}

// With an empty next there is no follow-up, so a state that does not loop rests in its last pose.
AnimationState State(std::string name, float length, bool loop, std::string next,
                     std::vector<AnimationTrack> tracks) {
    return AnimationState{std::move(name), length, loop, std::move(next), std::move(tracks), {}};
}

engine::AnimationControllerPtr Make(std::vector<AnimationState> states,
                                    std::vector<engine::AnimationTransition> transitions = {}) {
    return std::make_shared<const AnimationController>(
        AnimationController{std::move(states), std::move(transitions)});
}

}  // namespace

engine::AnimationControllerPtr Curtain(float openX, float closedX) {
    // Closing ends with a short beat shut, so the change of screen behind it is never glimpsed.
    constexpr float kClosing = 0.35f;
    // The curtains reach closedX at 0.29 s and stay there for the remaining 0.06 s of Show.
    constexpr float kShut = 0.29f;
    constexpr float kOpening = 0.35f;
    // Left gets the negated positions: with openX 900 and closedX 300, Show takes Right from 900
    // to 300 and Left from -900 to -300. Held states pass equal ends, so both keys at time 0 give
    // the same pose.
    auto slide = [](float from, float to, float travel) {
        return std::vector<AnimationTrack>{
            Keys("Left", TrackProperty::PositionX, {{0, -from}, {travel, -to}}),
            Keys("Right", TrackProperty::PositionX, {{0, from}, {travel, to}}),
        };
    };
    return Make({
        State("None", 1, false, "", slide(openX, openX, 0)),
        State("Show", kClosing, false, "Cover", slide(openX, closedX, kShut)),
        State("Cover", 1, false, "", slide(closedX, closedX, 0)),
        State("Hide", kOpening, false, "None", slide(closedX, openX, kOpening)),
    });
}

// The sign turns active at 1.2 s, the time of its first position and rotation keys, so it appears
// at signDropY already tilted by -16. It dips 24 below its rest before settling. End repeats the
// final value of each track in Play; change a last key there and End needs the same value, or the
// picture jumps at the handover.
engine::AnimationControllerPtr Intro(float markRestY, float signRestY, float signDropY) {
    return Make({
        State(
            "Play", 2.5f, false, "End",
            {
                Keys("StudioMark", TrackProperty::Alpha, {{0, 0}, {0.35f, 1}}),
                Keys("StudioMark", TrackProperty::ScaleUniform,
                     {{0, 0.85f}, {0.35f, 1}, {1.0f, 1}, {1.4f, 0.6f}}),
                Keys("StudioMark", TrackProperty::PositionY, {{1.0f, 0}, {1.4f, markRestY}}),
                Keys("TitleSign", TrackProperty::Active, {{0, 0}, {1.2f, 1}}),
                // Drops in on its chains and swings out the momentum.
                Keys("TitleSign", TrackProperty::PositionY,
                     {{1.2f, signDropY}, {1.5f, signRestY - 24}, {1.65f, signRestY}}),
                Keys(
                    "TitleSign", TrackProperty::Rotation,
                    {{1.2f, -16}, {1.5f, 11}, {1.75f, -6}, {2.0f, 3.5f}, {2.2f, -1.5f}, {2.4f, 0}}),
            }),
        State("End", 1, false, "",
              {Hold("StudioMark", TrackProperty::Alpha, 1),
               Hold("StudioMark", TrackProperty::ScaleUniform, 0.6f),
               Hold("StudioMark", TrackProperty::PositionY, markRestY), Shown("TitleSign", true),
               Hold("TitleSign", TrackProperty::PositionY, signRestY),
               Hold("TitleSign", TrackProperty::Rotation, 0)}),
    });
}

// The banner overshoots the centre by 40, settles at 0.35 s and is not switched off at the end, so
// travelX alone has to carry it out of view.
engine::AnimationControllerPtr RoundBanner(float travelX) {
    return Make({
        State("Play", 1.5f, false, "End",
              {Keys("Banner", TrackProperty::PositionX,
                    {{0, travelX}, {0.25f, -40}, {0.35f, 0}, {1.2f, 0}, {1.5f, -travelX}})}),
        State("End", 1, false, "", {Hold("Banner", TrackProperty::PositionX, -travelX)}),
    });
}

engine::AnimationControllerPtr Result() {
    // The buttons wait a beat, so the last frantic taps of the round do not press them.
    constexpr float kButtonsAt = 0.7f;
    enum class Outcome { Win, Lose, TimeOver };
    // Each result keys the same nodes, the hidden ones included, so playing one after another
    // leaves no label or button over from the last. Of proceed and retry, the one not offered is
    // held off throughout.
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
        // The length has to stay above kButtonsAt: time is clamped to it, so a later key would not
        // be reached and the buttons would stay hidden.
        return State(std::move(name), 1, false, "", std::move(tracks));
    };
    return Make({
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

// Each loop ends on the pose it starts from, so it repeats without a jump. Tired hovers Px(28) to
// Px(38) below the rest position, Well Px(10) to Px(34) above it and tilted the other way.
engine::AnimationControllerPtr EnemyHead() {
    return Make({
        State("None", 2.4f, true, "",
              {Keys("", TrackProperty::PositionY, {{0, 0}, {1.2f, Px(8)}, {2.4f, 0}}),
               Keys("", TrackProperty::Rotation, {{0, -1.5f}, {1.2f, 1.5f}, {2.4f, -1.5f}})}),
        State("Tired", 1.6f, true, "",
              {Keys("", TrackProperty::PositionY, {{0, -Px(28)}, {0.8f, -Px(38)}, {1.6f, -Px(28)}}),
               Keys("", TrackProperty::Rotation, {{0, -9}, {0.8f, -13}, {1.6f, -9}})}),
        State("Well", 0.6f, true, "",
              {Keys("", TrackProperty::PositionY, {{0, Px(10)}, {0.3f, Px(34)}, {0.6f, Px(10)}}),
               Keys("", TrackProperty::Rotation, {{0, 5}, {0.3f, 8}, {0.6f, 5}})}),
    });
}

engine::AnimationControllerPtr Crowd() {
    // The bob peaks at half the period: Wild is up by Px(24) at 0.2 s and back down at 0.4 s.
    // Normal has no sway but still keys the rotation, which levels the crowd after Mad or Wild.
    auto mood = [](std::string name, std::string_view picture, float period, float bob,
                   float sway) {
        AnimationTrack look = Hold("People", TrackProperty::Picture, 0);
        look.pictures = {Art(picture)};
        const float half = period / 2;
        return State(
            std::move(name), period, true, "",
            {std::move(look),
             Keys("People", TrackProperty::PositionY, {{0, 0}, {half, bob}, {period, 0}}),
             Keys("People", TrackProperty::Rotation, {{0, -sway}, {half, sway}, {period, -sway}})});
    };
    return Make(
        {
            mood("Normal", "crowd_normal", 1.6f, Px(6), 0),
            mood("Mad", "crowd_mad", 0.8f, Px(14), 0.6f),
            mood("Wild", "crowd_wild", 0.4f, Px(24), 1.2f),
        },
        {{"", "Normal", "Normal"}, {"", "Mad", "Mad"}, {"", "Wild", "Wild"}});
}

// Show starts and ends at scale 1, the value Idle holds, so the hand does not jump on the way back
// to rest.
engine::AnimationControllerPtr PlayerHand() {
    return Make(
        {State("Idle", 1, false, "", {Hold("", TrackProperty::ScaleUniform, 1)}),
         State("Show", 0.14f, false, "Idle",
               {Keys("", TrackProperty::ScaleUniform, {{0, 1}, {0.05f, 1.1f}, {0.14f, 1}})})},
        {{"", "Show", "Show"}});
}

// Each call of pose appends one key to all eight tracks, so the calls must come in rising t and
// before the tracks are moved into the state. The grip and the elbow travel on arcs, which a
// straight blend between two end keys would cut short: with maxAngle 40 the grip would pass the
// middle at 0.77 of playerReach. The 21 keys, then 4 degrees apart, stay close to the arc.
engine::AnimationControllerPtr ArmsProgress(const ArmRig& rig) {
    constexpr int kSteps = 20;
    constexpr float kDegrees = 180 / std::numbers::pi_v<float>;
    AnimationTrack playerArm = Keys("PlayerArm", TrackProperty::Rotation, {});
    AnimationTrack gripX = Keys("Grip", TrackProperty::PositionX, {});
    AnimationTrack gripY = Keys("Grip", TrackProperty::PositionY, {});
    AnimationTrack gripTurn = Keys("Grip", TrackProperty::Rotation, {});
    AnimationTrack forearmX = Keys("EnemyForearm", TrackProperty::PositionX, {});
    AnimationTrack forearmY = Keys("EnemyForearm", TrackProperty::PositionY, {});
    AnimationTrack forearmTurn = Keys("EnemyForearm", TrackProperty::Rotation, {});
    AnimationTrack upperArm = Keys("EnemyArm", TrackProperty::Rotation, {});
    // The forearm stands from its elbow towards the hands: rotation 0 points straight up, and
    // turning by a maps (0, 1) to (-sin a, cos a).
    const engine::Vector2 toGrip{-rig.enemyElbowFromGrip.x, -rig.enemyElbowFromGrip.y};
    // With the enemy elbow at (1, -1) from the grip, toGrip is (-1, 1) and this gives 45, a lean
    // to the left.
    const float forearmUpright = std::atan2(-toGrip.x, toGrip.y) * kDegrees;
    auto pose = [&](float t) {
        // With maxAngle 40, t = 0 gives 40, 0.5 gives 0 and 1 gives -40, where the grip lies 0.64
        // of the reach to the right of the player's elbow and 0.77 above it.
        const float angle = -rig.maxAngle * (2 * t - 1);  // counter-clockwise, so 1 leans right
        const float c = std::cos(angle / kDegrees);
        const float s = std::sin(angle / kDegrees);
        const float x = rig.playerElbow.x - rig.playerReach * s;
        const float y = rig.playerElbow.y + rig.playerReach * c;
        // The opponent's forearm turns with the clasp, as if held in it.
        const float elbowX = x + rig.enemyElbowFromGrip.x * c - rig.enemyElbowFromGrip.y * s;
        // Rotating the fixed offset by the grip's own angle keeps the distance from grip to elbow
        // constant, so the forearm needs no stretching.
        const float elbowY = y + rig.enemyElbowFromGrip.x * s + rig.enemyElbowFromGrip.y * c;
        playerArm.keys.push_back({t, angle});
        gripX.keys.push_back({t, x});
        gripY.keys.push_back({t, y});
        gripTurn.keys.push_back({t, angle});
        forearmX.keys.push_back({t, elbowX});
        forearmY.keys.push_back({t, elbowY});
        forearmTurn.keys.push_back({t, forearmUpright + angle});
        // The upper arm hangs at rotation 0; turning by a maps (0, -1) to (sin a, -cos a).
        upperArm.keys.push_back(
            {t, std::atan2(elbowX - rig.enemyShoulder.x, rig.enemyShoulder.y - elbowY) * kDegrees});
    };
    // Times just outside 0..1 (the hands' tremble, a last tap) hold the end poses: the animator
    // samples before the first key as the first key and clamps time to the state's length.
    for (int i = 0; i <= kSteps; ++i) {
        pose(static_cast<float>(i) / kSteps);
    }
    // A length of 1 makes the key times and normalized time the same number.
    return Make({State(
        "Progress", 1, false, "",
        {std::move(playerArm), std::move(gripX), std::move(gripY), std::move(gripTurn),
         std::move(forearmX), std::move(forearmY), std::move(forearmTurn), std::move(upperArm)})});
}

// Alpha reaches 0 just as Show ends, so None switches Burst off without a visible cut. Show has to
// turn it on again itself.
engine::AnimationControllerPtr PowerUp() {
    return Make({
        State("None", 1, false, "", {Shown("Burst", false)}),
        State("Show", 1.4f, false, "None",
              {Shown("Burst", true),
               Keys("Burst", TrackProperty::ScaleUniform, {{0, 0.3f}, {0.5f, 1.3f}, {1.4f, 1.6f}}),
               Keys("Burst", TrackProperty::Rotation, {{0, 0}, {1.4f, 90}}),
               Keys("Burst", TrackProperty::Alpha, {{0, 1}, {0.8f, 0.9f}, {1.4f, 0}})}),
    });
}

// The scale peaks at 1.06 halfway and is back at 1 when the loop restarts, so the pulse has no
// step.
engine::AnimationControllerPtr StartButton() {
    return Make(
        {State("Show", 1.1f, true, "",
               {Keys("", TrackProperty::ScaleUniform, {{0, 1}, {0.55f, 1.06f}, {1.1f, 1}})})});
}

}  // namespace scene::controllers
