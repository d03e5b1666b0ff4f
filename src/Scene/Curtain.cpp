// The curtain: two red velvet curtains closing from the sides over a change of screen.
#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scene/SoundEvents.h"
#include "Scripts/Logic/GameCore.h"

namespace scene {
namespace {

using engine::AnimationTrack;
using engine::TrackProperty;

// Two curtains, children "Left" and "Right", sliding between `openX` and `closedX` (the right one
// mirrored): "None" (open, first), "Show" (closing, to "Cover"), "Cover" (held), "Hide" (to
// "None").
engine::AnimationControllerPtr CurtainController(float openX, float closedX) {
    // Closing ends with a short beat shut, so the change of screen behind it is never glimpsed.
    constexpr float kClosing = 0.35f;
    constexpr float kShut = 0.29f;
    constexpr float kOpening = 0.35f;
    auto slide = [](float from, float to, float travel) {
        return std::vector<AnimationTrack>{
            Keys("Left", TrackProperty::PositionX, {{0, -from}, {travel, -to}}),
            Keys("Right", TrackProperty::PositionX, {{0, from}, {travel, to}}),
        };
    };
    // From the first frame of closing until it opens again, presses meet the curtain, never the
    // screen being left behind it.
    auto blocking = [](std::vector<AnimationTrack> tracks, bool on) {
        tracks.push_back(Shown("Blocker", on));
        return tracks;
    };
    return Controller({
        State("None", 1, false, "", blocking(slide(openX, openX, 0), false)),
        WithSounds(
            State("Show", kClosing, false, "Cover", blocking(slide(openX, closedX, kShut), true)),
            {SoundAt(0, Sound::Gate)}),
        State("Cover", 1, false, "", blocking(slide(closedX, closedX, 0), true)),
        State("Hide", kOpening, false, "None", blocking(slide(closedX, openX, kOpening), true)),
    });
}

}  // namespace

void BuildCurtain(engine::GameObject& canvas, Wiring& wiring) {
    // Drawn a third wider than the art so that, closed, they still reach the edges of screens up
    // to 3:4 (1440 canvas units wide); open, they wait beyond those edges. Full height keeps the
    // valance in sight.
    constexpr float kWidth = 560 * 1.32f;
    constexpr float kHeight = 1920;
    constexpr float kClosedX = kWidth / 2 - 60;  // overlapping so no gap of the fringe shows
    constexpr float kOpenX = 720 + kWidth / 2 + 20;
    engine::GameObject& curtain = wiring.Hold("curtainUI", Node(canvas, "curtainUI"));
    wiring.core.curtainUI = &curtain;
    curtain.AddComponent<engine::Animator>(CurtainController(kOpenX, kClosedX));
    HearsSounds(curtain);
    // Invisible, but it takes presses.
    Picture(curtain, "Blocker", {}, 0, 0, 4000, 4000, engine::Hex(0x000000, 0.0f))
        .gameObject()
        .SetActive(false);
    Picture(curtain, "Left", Art("curtain_left"), -kOpenX, 0, kWidth, kHeight);
    Picture(curtain, "Right", Art("curtain_right"), kOpenX, 0, kWidth, kHeight);
    curtain.SetActive(false);
}

}  // namespace scene
