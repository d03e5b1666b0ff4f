#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/AnimationController.h"
#include "Engine/Component.h"
#include "Engine/Math.h"
#include "Engine/Routine.h"

namespace engine {

class GameObject;
class Image;
class SpriteRenderer;

// Plays an AnimationController on its object. Driven by name; advanced by the world after the
// routines of a frame. Becoming enabled again starts over from the initial state, so a screen's
// animation replays whenever the screen is shown. Tracks find their objects once, at Awake.
// A non-looping state without a follow-up holds its last pose (normalizedTime stays at 1).
class Animator : public Component {
  public:
    explicit Animator(AnimationControllerPtr controller);

    // Enters `state` at `normalizedTime` (0 = start, 1 = end) on layer 0 when the animator next
    // advances, in this frame's animation step; until then IsInState still sees the old state, so
    // every routine that looks at the animator in one frame sees the same state. The last Play of
    // a frame wins. Unknown names are logged as a warning and change nothing.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Sets a trigger; it stays set until a transition takes it.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    // Whether the first layer's current state has this name. Asked every frame by the items in
    // flight, mostly of a state they are not in: the length and the first letter mostly tell.
    bool IsInState(std::string_view state) const {
        if (!controller_ || controller_->states.empty()) {
            return false;
        }
        const std::string& name = controller_->states[static_cast<std::size_t>(state_)].name;
        return name.size() == state.size() &&
               (state.empty() || (name[0] == state[0] && std::string_view(name) == state));
    }
    // Back to the initial state at time 0, triggers cleared.
    void Rebind();

    float speed = 1;  // 0 freezes the animation where it stands

    // What it plays (null: nothing), for checks that walk a scene's animations.
    const AnimationController* controller() const { return controller_.get(); }
    std::string_view currentStateName() const;
    float normalizedTime() const;  // the current state's time / length (not wrapped)

    // World side: advance by dt * speed, take transitions, apply tracks, fire events.
    void Advance(float dt);
    // Applies the current pose without advancing, every track of it.
    void Evaluate() { Pose(false); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class World;
    friend class GameObject;  // tells of a part of the pose changed by someone else

    // A track whose object was found and which has keys, with what applying it needs at hand.
    struct BoundTrack {
        const AnimationTrack* track = nullptr;
        GameObject* target = nullptr;
        SpriteRenderer* sprite = nullptr;  // picture tracks draw on one of these
        Image* image = nullptr;
        // The one float the track sets, when it sets one (null: Apply works out what to do).
        float* destination = nullptr;
        const Keyframe* keys = nullptr;
        std::size_t keyCount = 0;
        TrackProperty property = TrackProperty::PositionX;
        bool moves = false;       // it sets a part of the transform
        std::uint32_t parts = 0;  // the object's parts it holds (0: a picture or a fill)
        bool holdsKeys = false;   // no blending between keys
        bool steady = false;      // one key: the same value at every time
        // The last sampling, kept because most poses hold still: its time (NaN: none yet), its
        // value and the index of the first key after that time.
        // The segment is 0 before the first key; between two keys, `fraction` tells where.
        float sampledTime = std::numeric_limits<float>::quiet_NaN();
        float sampledValue = 0;
        std::size_t segment = 1;
        float fraction = 0;
        // The track before it in the state has keys at the same times, so its segment and
        // fraction at a time are this one's too (the arms' pose tracks all share their times).
        bool followsTimes = false;
    };
    // A transition by indices, resolved once at Awake.
    struct BoundTransition {
        int from = -1;  // -1: any state
        int trigger = 0;
        int to = 0;
    };
    void Enter(int stateIndex, float time);
    void BindTracks();
    // Applies the current pose. With `keep`, tracks whose value has not changed since the last
    // pose of this state are left alone when nobody else changed what they set.
    void Pose(bool keep);
    // Since the last pose: made in this entry of the state, which may be left standing, and
    // nothing it set changed by anyone else.
    bool PoseUntouched(std::size_t index) const {
        return !poseDisturbed_ && posedEntry_ == entries_ && stateKeeps_[index] != 0;
    }
    // The last pose is the one at `time` and still stands.
    bool PoseStands(std::size_t index, float time) const {
        return bound_ && PoseUntouched(index) &&
               (stateSteady_[index] != 0 || BitsOf(time) == BitsOf(posedTime_));
    }
    // Held at the end of its state with its pose standing: the pass leaves it alone until it is
    // played, triggered or entered again, or a part of its pose is changed.
    bool Rests() const { return resting_ && !poseDisturbed_; }
    void ApplyTracks(std::size_t index, float time, bool stands);
    int FindState(std::string_view name) const;
    int FindTrigger(std::string_view name) const;
    bool TakeTransition();
    // A state without a loop or a follow-up that has reached its end, its events all fired:
    // advancing it only applies its last pose again.
    bool HoldsAtTheEnd() const;
    // Fires the events in (fromTime, toTime], or [fromTime, toTime] right after entering a state.
    // False when an event handler changed the state, which ends this frame's advance. Most states
    // have none, and pass here every frame.
    bool FireEvents(float fromTime, float toTime) {
        if (!stateHasEvents_) {
            eventsAtEntryDue_ = false;
            return true;
        }
        return FireEventsOfState(fromTime, toTime);
    }
    bool FireEventsOfState(float fromTime, float toTime);
    // Advances the current state's time by `remaining` seconds, through loops and follow-ups,
    // firing the events passed.
    void Move(float remaining);
    static float* Destination(TrackProperty property, GameObject& target, Image* image);
    static bool SameTimes(const BoundTrack& a, const BoundTrack& b);
    static void Resample(BoundTrack& bound, float time);
    // Samples a track that follows the times of `leader`, just sampled at `time`.
    static void SampleAlong(BoundTrack& bound, const BoundTrack& leader, float time);
    // What a track with no destination sets: the whole scale, the shown flag or the picture.
    void Apply(const BoundTrack& bound, float value);

    AnimationControllerPtr controller_;
    int state_ = 0;
    float time_ = 0;
    std::uint64_t triggers_ = 0;  // bit i = transition trigger i of triggerNames_ is set
    std::vector<std::string_view> triggerNames_;
    std::vector<BoundTransition> transitions_;
    std::vector<int> nextStates_;                       // per state, -1 = hold at the end
    std::vector<std::vector<BoundTrack>> boundTracks_;  // per state, bound once
    // Per state: every track holds one value; whether it may be left alone as it stands (no
    // picture or fill track, no two tracks setting the same part of an object).
    std::vector<char> stateSteady_;
    std::vector<char> stateKeeps_;
    // The pose last applied: the entry it was made in and its time; and whether anyone else
    // changed a part it holds since.
    std::uint64_t posedEntry_ = std::numeric_limits<std::uint64_t>::max();
    float posedTime_ = 0;
    bool poseDisturbed_ = true;
    bool resting_ = false;
    bool playable_ = false;  // it has a controller with states
    float stateLength_ = 0;  // the current state's length
    int pendingState_ = -1;  // entered at the next Advance (-1: none)
    float pendingTime_ = 0;
    std::uint64_t entries_ = 0;     // counts state entries, to notice one made by an event
    bool eventsAtEntryDue_ = true;  // events at the entry time have not fired yet
    bool stateHasEvents_ = false;   // the current state has events
    bool firstPass_ = true;         // no loop of the current state has wrapped since entering it
    bool bound_ = false;
    // The world's numbering of its animators in the order they registered, and whether this
    // one is on its list of live animators.
    std::uint64_t registration_ = 0;
    bool listedLive_ = false;
};

// co_await UntilInState(animator, "End"): waits (see Until) until the animator's first layer is in
// that state. The animator and the name must outlive the wait.
inline auto UntilInState(const Animator& animator, std::string_view state) {
    return Until{[&animator, state] { return animator.IsInState(state); }};
}

}  // namespace engine
