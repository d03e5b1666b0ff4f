// The curtain: two red velvet curtains closing from the sides over a change of screen.
#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scene/ScreenFit.h"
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
    // Closing ends with a short beat shut, and opening begins with one: the screen changes in the
    // frame the curtain is shut, so that frame and the next few show only velvet.
    constexpr float kClosing = 0.35f;
    constexpr float kShut = 0.29f;
    constexpr float kHeld = 0.1f;
    constexpr float kOpening = 0.4f;
    // Closing speeds up towards the middle and opening starts slowly, like heavy cloth.
    auto slide = [](float from, float to, float start, float end, bool easeIn) {
        const float mid = start + (end - start) / 2;
        const float atMid = from + (to - from) * (easeIn ? 0.3f : 0.2f);
        std::vector<engine::Keyframe> keys{{0, from}, {start, from}, {mid, atMid}, {end, to}};
        std::vector<engine::Keyframe> mirrored = keys;
        for (engine::Keyframe& key : keys) {
            key.value = -key.value;
        }
        return std::vector<AnimationTrack>{
            Keys("Left", TrackProperty::PositionX, std::move(keys)),
            Keys("Right", TrackProperty::PositionX, std::move(mirrored)),
        };
    };
    auto held = [](float x) {
        return std::vector<AnimationTrack>{Steady("Left", TrackProperty::PositionX, -x),
                                           Steady("Right", TrackProperty::PositionX, x)};
    };
    // From the first frame of closing until it is open again, presses meet the curtain, never
    // the screen behind it.
    auto blocking = [](std::vector<AnimationTrack> tracks, bool on) {
        tracks.push_back(Shown("Blocker", on));
        return tracks;
    };
    return Controller({
        State("None", 1, false, "", blocking(held(openX), false)),
        WithSounds(State("Show", kClosing, false, "Cover",
                         blocking(slide(openX, closedX, 0, kShut, true), true)),
                   {SoundAt(0, Sound::Gate)}),
        State("Cover", 1, false, "", blocking(held(closedX), true)),
        State("Hide", kOpening, false, "None",
              blocking(slide(closedX, openX, kHeld, kOpening, false), true)),
    });
}

}  // namespace

void BuildCurtain(engine::GameObject& canvas, Wiring& wiring) {
    // Closed, each curtain runs from past the edge of a 3:4 screen (1440 canvas units wide) to
    // past the middle, the right one's fringe over the left one's; open, they wait beyond those
    // edges. Full height keeps the valance in sight.
    constexpr float kWidth = 800;
    constexpr float kHeight = 1920;
    constexpr float kOverlap = 60;  // each past the middle
    constexpr float kClosedX = kWidth / 2 - kOverlap;
    constexpr float kOpenX = 720 + kWidth / 2 + 20;
    engine::GameObject& curtain = wiring.Hold("curtainUI", Node(canvas, "curtainUI"));
    wiring.core.curtainUI = &curtain;
    curtain.AddComponent<engine::Animator>(CurtainController(kOpenX, kClosedX));
    // Taller screens than 9:16 get longer drapes.
    ScreenFit::StretchToHeight(curtain);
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
