/*
 * Plays the states of an animation controller on a game object and its descendants. Names are
 * resolved once, states and triggers to indices in the constructor and track paths to object
 * pointers in BindTracks, so that a frame works on numbers and pointers. Each frame goes through
 * Advance: a waiting Play or one triggered transition comes first, then time moves on and fires
 * the events it passes, then Pose samples the tracks and writes their values. Entry counts,
 * remembered sample times and the resting flag let an undisturbed pose skip that work, so code
 * that changes the state or sets a trigger must clear resting_, as Play, SetTrigger and Enter do.
 */
#include "Engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Math.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/World.h"

namespace engine {

namespace {

constexpr std::size_t kMaxTriggers = 64;  // one bit each in the trigger mask
constexpr int kMaxLoopWrapsPerFrame = 64;

// The parts of the object a track sets; 0 for those nobody is told about (pictures, fills),
// which are applied every frame.
std::uint32_t PartsOf(TrackProperty property) {
    switch (property) {
        case TrackProperty::PositionX:
            return part::kPositionX;
        case TrackProperty::PositionY:
            return part::kPositionY;
        case TrackProperty::Rotation:
            return part::kRotation;
        case TrackProperty::ScaleX:
            return part::kScaleX;
        case TrackProperty::ScaleY:
            return part::kScaleY;
        case TrackProperty::ScaleUniform:
            // All three axes count, so a uniform scale overlaps a ScaleX or ScaleY track on the
            // same object, and BindTracks notices the clash.
            return part::kScaleX | part::kScaleY | part::kScaleZ;
        case TrackProperty::ColorR:
            return part::kTintR;
        case TrackProperty::ColorG:
            return part::kTintG;
        case TrackProperty::ColorB:
            return part::kTintB;
        case TrackProperty::Alpha:
            return part::kTintA;
        case TrackProperty::Active:
            return part::kActive;
        case TrackProperty::Picture:
        case TrackProperty::FillAmount:
            break;
    }
    return 0;
}

// True for the transform properties. ApplyTracks must call Moved on the target after writing one
// of these, which a tint or a fill does not need.
bool Moves(TrackProperty property) {
    return (PartsOf(property) & (part::kPositionX | part::kPositionY | part::kRotation |
                                 part::kScaleX | part::kScaleY | part::kScaleZ)) != 0;
}

// These values have no meaning in between: halfway from picture 0 to picture 2, a linear value
// would show picture 1.
bool HoldsKeys(TrackProperty property) {
    return property == TrackProperty::Active || property == TrackProperty::Picture;
}

// The index of the first of the `count` keys later than `time` (`count` when there is none),
// for a time after the first key. Keys are in time order, equal times allowed; `hint` is the
// answer of the track's previous sampling, which mostly still holds as time moves on by a frame.
std::size_t SegmentOf(const Keyframe* keys, std::size_t count, float time, std::size_t hint) {
    // A valid answer r has keys[r - 1].time <= time < keys[r].time, with no upper bound when r is
    // count. A hint of 0, left by a time at or before the first key, fails the first test and
    // leads to the search.
    if (hint >= 1 && hint <= count && keys[hint - 1].time <= time &&
        (hint == count || time < keys[hint].time)) {
        return hint;
    }
    // Starts at 1 because the caller has ruled out times up to the first key. With keys at 0, 1, 1
    // and 2 and time 1, middle is 2, then 3, and the answer is 3: of keys at equal times, the last
    // one counts as reached.
    std::size_t low = 1;
    std::size_t high = count;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (time < keys[middle].time) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

// The index must be 0 to 63, since a larger shift of a 64-bit value is undefined. The kMaxTriggers
// limit in the constructor keeps it there.
std::uint64_t Bit(int index) {
    return std::uint64_t{1} << index;
}

}  // namespace

// The order of the controller's transitions is kept, because TakeTransition takes the first that
// fits: earlier entries have priority.
Animator::Animator(AnimationControllerPtr controller) : controller_(std::move(controller)) {
    if (!controller_) {
        return;
    }
    // Transitions need no objects, so triggers work even before Awake.
    for (const AnimationTransition& transition : controller_->transitions) {
        // Here -1 can mean any state or a name that was not found. The test below tells them
        // apart, as an unknown name would otherwise match in every state.
        const int from = transition.from.empty() ? -1 : FindState(transition.from);
        const int to = FindState(transition.to);
        if (to < 0 || (from < 0 && !transition.from.empty())) {
            continue;  // names checked by the scene tests
        }
        // Transitions with the same trigger name share one index, and so one bit.
        int trigger = FindTrigger(transition.trigger);
        if (trigger < 0) {
            // A 65th name gets no bit and its transition is dropped. FindTrigger then does not
            // know the name, so SetTrigger warns about it.
            if (triggerNames_.size() == kMaxTriggers) {
                continue;
            }
            triggerNames_.push_back(transition.trigger);
            trigger = static_cast<int>(triggerNames_.size()) - 1;
        }
        transitions_.push_back({from, trigger, to});
    }
    for (const AnimationState& state : controller_->states) {
        // An unknown name gives -1 just as an empty one does, so such a state holds at its end.
        // The entries run parallel to the controller's states.
        nextStates_.push_back(state.next.empty() ? -1 : FindState(state.next));
    }
    stateHasEvents_ = !controller_->states.empty() && !controller_->states.front().events.empty();
    playable_ = !controller_->states.empty();
}

void Animator::Awake() {
    BindTracks();
    world().Register(*this);
}

// Enabling starts the animation over: Rebind enters the first state and drops set triggers and a
// Play still waiting from before.
void Animator::OnEnable() {
    world().AnimatorGoesLive(*this, true);
    Rebind();
}

void Animator::OnDisable() {
    world().AnimatorGoesLive(*this, false);
}

void Animator::OnDestroy() {
    world().Unregister(*this);
}

// Runs once. The bound tracks keep raw pointers to the targets, their components and the
// controller's keys, so objects are not looked up again if the hierarchy changes later. Tracks
// without a target or keys are left out, so positions in boundTracks_ can differ from those in the
// controller.
void Animator::BindTracks() {
    if (bound_ || !controller_) {
        return;
    }
    bound_ = true;
    boundTracks_.resize(controller_->states.size());
    // Both flags start set, and one track is enough to clear them. Steady means that no track of
    // the state depends on time; the other is lost when a track sets something nobody reports or
    // two tracks set the same part.
    stateSteady_.assign(controller_->states.size(), 1);
    stateKeeps_.assign(controller_->states.size(), 1);
    // The tracks on one object mostly come one after another: it is looked up once for them.
    const std::string* lastPath = nullptr;
    GameObject* lastTarget = nullptr;
    SpriteRenderer* lastSprite = nullptr;
    Image* lastImage = nullptr;
    for (std::size_t s = 0; s < controller_->states.size(); ++s) {
        boundTracks_[s].reserve(controller_->states[s].tracks.size());
        for (const AnimationTrack& track : controller_->states[s].tracks) {
            // An empty path is valid, so a null pointer marks that nothing has been looked up yet.
            if (lastPath == nullptr || *lastPath != track.path) {
                lastPath = &track.path;
                lastTarget = track.path.empty() ? &gameObject() : gameObject().Find(track.path);
                lastSprite =
                    lastTarget != nullptr ? lastTarget->GetComponent<SpriteRenderer>() : nullptr;
                lastImage = lastTarget != nullptr ? lastTarget->GetComponent<Image>() : nullptr;
            }
            BoundTrack bound;
            bound.track = &track;
            bound.target = lastTarget;
            if (bound.target == nullptr) {
                world().log().Warning(FormatText("Animator: no object '{0}'", track.path));
                continue;
            }
            if (track.keys.empty()) {
                continue;  // nothing to apply
            }
            bound.sprite = lastSprite;
            bound.image = lastImage;
            bound.keys = track.keys.data();
            bound.keyCount = track.keys.size();
            bound.property = track.property;
            bound.holdsKeys = HoldsKeys(track.property);
            bound.steady = track.keys.size() == 1;
            // ApplyTracks never samples a track with one key, so its value has to be in place from
            // here on.
            bound.sampledValue = track.keys.front().value;
            bound.destination = Destination(track.property, *bound.target, bound.image);
            bound.moves = Moves(track.property);
            bound.parts = PartsOf(track.property);
            std::vector<BoundTrack>& bounds = boundTracks_[s];
            // Compared with the last track bound, not the last one declared, because that is the
            // neighbour ApplyTracks reaches with bound[-1].
            bound.followsTimes =
                !bound.steady && !bounds.empty() && SameTimes(bounds.back(), bound);
            if (!bound.steady) {
                stateSteady_[s] = 0;
            }
            if (bound.parts == 0) {
                stateKeeps_[s] = 0;
            } else {
                bound.target->Watch(*this, bound.parts);
            }
            // Two tracks on one part: the later wins only while both are applied.
            for (const BoundTrack& other : bounds) {
                if (other.target == bound.target && (other.parts & bound.parts) != 0) {
                    stateKeeps_[s] = 0;
                }
            }
            bounds.push_back(bound);
        }
    }
}

// Needs a controller; callers check for it. Of states with equal names, the first is found.
int Animator::FindState(std::string_view name) const {
    const auto& states = controller_->states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::FindTrigger(std::string_view name) const {
    for (std::size_t i = 0; i < triggerNames_.size(); ++i) {
        if (triggerNames_[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Only notes the request, which Advance carries out; until then currentStateName gives the old
// state, and a further Play replaces this one. The time counts in state lengths: 0.5 in a state of
// 2 seconds starts at 1 second.
void Animator::Play(std::string_view state, int /*layer*/, float normalizedTime) {
    const int index = controller_ ? FindState(state) : -1;
    if (index < 0) {
        world().log().Warning(FormatText("Animator: no state '{0}'", state));
        return;
    }
    pendingState_ = index;
    pendingTime_ = normalizedTime * controller_->states[static_cast<std::size_t>(index)].length;
    resting_ = false;
}

// The trigger stays set until a transition uses it or ResetTrigger or Rebind clears it. Set in a
// state with no transition for it, it takes effect once a fitting state is reached.
void Animator::SetTrigger(std::string_view trigger) {
    const int index = FindTrigger(trigger);
    if (index < 0) {
        world().log().Warning(FormatText("Animator: no trigger '{0}'", trigger));
        return;
    }
    triggers_ |= Bit(index);
    resting_ = false;
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (const int index = FindTrigger(trigger); index >= 0) {
        triggers_ &= ~Bit(index);
    }
}

// Unlike Play, this changes the state at once. It writes no values to the objects itself.
void Animator::Rebind() {
    triggers_ = 0;
    pendingState_ = -1;
    if (controller_ && !controller_->states.empty()) {
        Enter(0, 0);
    }
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || controller_->states.empty()) {
        return {};
    }
    return controller_->states[static_cast<std::size_t>(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || controller_->states.empty()) {
        return 0;
    }
    const float length = controller_->states[static_cast<std::size_t>(state_)].length;
    // A state without length counts as finished, which also avoids dividing by zero.
    return length > 0 ? time_ / length : 1;
}

void Animator::Enter(int stateIndex, float time) {
    resting_ = false;
    state_ = stateIndex;
    const AnimationState& state = controller_->states[static_cast<std::size_t>(stateIndex)];
    stateHasEvents_ = !state.events.empty();
    stateLength_ = state.length;
    time_ = std::max(0.0f, time);
    // Counts entries rather than comparing state numbers, so that entering the same state again is
    // noticed too, by the event loop and by Pose.
    ++entries_;
    // The first range of events after entry includes its start. Events before the start time are
    // passed over when Play begins partway through.
    eventsAtEntryDue_ = true;
    firstPass_ = true;
}

// Uses up only the trigger of the transition it takes; other set triggers stay for later frames.
bool Animator::TakeTransition() {
    if (triggers_ == 0) {
        return false;
    }
    for (const BoundTransition& transition : transitions_) {
        if ((triggers_ & Bit(transition.trigger)) != 0 &&
            (transition.from < 0 || transition.from == state_)) {
            triggers_ &= ~Bit(transition.trigger);
            Enter(transition.to, 0);
            return true;
        }
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!playable_) {
        return;
    }
    // A Play goes before triggers, which then wait for the next frame. At most one triggered
    // transition is taken per frame.
    if (pendingState_ >= 0) {
        Enter(pendingState_, pendingTime_);
        pendingState_ = -1;
    } else if (triggers_ != 0) {
        TakeTransition();
    }
    // Mostly the state just moves on within its length (Move's first step, taken here); a pose
    // held at its end has no time to move on and no event left to fire.
    const float remaining = dt * speed;
    const float from = time_;
    const float to = time_ + remaining;
    // A zero or negative step, from dt or speed, does not get in here; Move does nothing with it
    // either, so the time never runs backwards.
    if (remaining > 0 && to < stateLength_) {
        time_ = to;
        FireEvents(from, to);
    } else if (!HoldsAtTheEnd()) {
        Move(remaining);
    } else if (triggers_ == 0 && PoseStands(static_cast<std::size_t>(state_), time_)) {
        // A set trigger prevents resting because only Advance tries the transitions again.
        resting_ = true;
        return;
    }
    Pose(true);
}

void Animator::Move(float remaining) {
    // Each pass of the loop ends the frame, wraps a loop or moves on to a follow-up state; a
    // chain of empty states cannot spin for ever.
    int followUps = static_cast<int>(controller_->states.size()) + 1;
    int wraps = kMaxLoopWrapsPerFrame;
    while (remaining > 0) {
        const AnimationState& state = controller_->states[static_cast<std::size_t>(state_)];
        const float from = time_;
        const float to = time_ + remaining;
        if (to < state.length) {
            time_ = to;
            FireEvents(from, to);
            break;
        }
        if (state.loop) {
            if (state.length <= 0 || --wraps < 0) {
                // Past the limit, the rest of the step is skipped without events. In a loop of 0.5
                // seconds, a step of 40.25 from 0 plays 64 passes, or 32 seconds, and the
                // remaining 8.25 leaves the time at 0.25.
                time_ = state.length > 0 ? std::fmod(to, state.length) : 0;
                firstPass_ = false;
                break;
            }
            // On false, a handler has entered a state anew; the time now belongs to that entry and
            // must not be overwritten.
            if (!FireEvents(from, state.length)) {
                break;
            }
            time_ = 0;
            // Ranges leave out their start, so without this an event at time 0 would fire on the
            // first pass only.
            eventsAtEntryDue_ = true;
            firstPass_ = false;
            remaining = to - state.length;
            // The step ended exactly at the loop's end and the while loop will stop, so events at
            // time 0 are fired here and not a frame late.
            if (remaining <= 0) {
                FireEvents(0, 0);
            }
            continue;
        }
        // Set before the events fire, so a handler reading normalizedTime gets 1. HoldsAtTheEnd
        // relies on this exact value.
        time_ = state.length;
        if (!FireEvents(from, state.length)) {
            break;
        }
        const int next = nextStates_[static_cast<std::size_t>(state_)];
        if (next < 0 || --followUps < 0) {
            break;  // holds at the end
        }
        // The time left over goes into the next state, so a chain of states takes equally long at
        // any frame rate.
        remaining = to - state.length;
        Enter(next, 0);
        if (remaining <= 0) {
            FireEvents(0, 0);
        }
    }
}

// The exact comparison works because Move assigns the length itself. A state entered right at its
// end, as by Play with a normalized time of 1, does not hold until its events there have had their
// turn.
bool Animator::HoldsAtTheEnd() const {
    const auto index = static_cast<std::size_t>(state_);
    const AnimationState& state = controller_->states[index];
    return !state.loop && nextStates_[index] < 0 && time_ == state.length && !eventsAtEntryDue_;
}

// The range excludes its start and includes its end, so an event on a frame boundary fires once:
// with steps 0 to 0.5 and 0.5 to 1, an event at 0.5 belongs to the first. Returns false when a
// handler entered a state, which tells the caller to stop.
bool Animator::FireEventsOfState(float fromTime, float toTime) {
    const bool includeFrom = eventsAtEntryDue_;
    eventsAtEntryDue_ = false;
    const auto& events = controller_->states[static_cast<std::size_t>(state_)].events;
    const std::uint64_t entry = entries_;
    for (const AnimationEventKey& event : events) {
        const bool afterFrom = includeFrom ? event.time >= fromTime : event.time > fromTime;
        if (!afterFrom || event.time > toTime || (event.firstPassOnly && !firstPass_)) {
            continue;
        }
        GameObject& object = gameObject();
        // The count is read anew each time, since a handler can change the object's components
        // while this runs.
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            if (component.isActiveAndEnabled()) {
                component.OnAnimationEvent(event.function, event.argument);
            }
        }
        // A handler can restart the animator through Rebind, and the remaining events would belong
        // to the pass it left. Calling Play does not end the loop, as it only leaves a request.
        if (entries_ != entry) {
            return false;
        }
    }
    return true;
}

// With `keep` false, earlier values are not relied on and every track is compared with its target
// again.
void Animator::Pose(bool keep) {
    if (!bound_ || !playable_) {
        return;
    }
    const auto index = static_cast<std::size_t>(state_);
    // Play can start beyond the end, and such a time is sampled at the end.
    const float time = std::min(time_, stateLength_);
    // Since the last pose, in this state: what it set still stands where nobody changed it.
    const bool stands = keep && PoseUntouched(index);
    if (stands && (stateSteady_[index] || BitsOf(time) == BitsOf(posedTime_))) {
        return;  // a pose that holds still
    }
    // Noted before the tracks are applied, so that a disturbance during their application is not
    // wiped out afterwards.
    poseDisturbed_ = false;
    posedEntry_ = entries_;
    posedTime_ = time;
    ApplyTracks(index, time, stands);
}

// Kept apart from Pose, so that a pose that stands costs no more than its test.
void Animator::ApplyTracks(std::size_t index, float time, bool stands) {
    BoundTrack* const first = boundTracks_[index].data();
    BoundTrack* const end = first + boundTracks_[index].size();
    for (BoundTrack* bound = first; bound != end; ++bound) {
        // A held pose samples the same time frame after frame; one key holds at every time.
        if (!bound->steady && !(time == bound->sampledTime)) {
            if (bound->followsTimes) {
                // The index -1 stays inside the array, because BindTracks lets a track follow only
                // when another was bound before it in the same state.
                SampleAlong(*bound, bound[-1], time);
            } else {
                Resample(*bound, time);
            }
        } else if (stands) {
            continue;  // the value it set last time, untouched since
        }
        if (bound->destination != nullptr) {
            // Writing only a different value spares the target and its watchers a notice when
            // nothing changes. Passing `this` names the animator as the source of the change.
            if (BitsOf(*bound->destination) != BitsOf(bound->sampledValue)) {
                *bound->destination = bound->sampledValue;
                if (bound->moves) {
                    bound->target->Moved();
                }
                bound->target->Changed(bound->parts, this);
            }
        } else {
            Apply(*bound, bound->sampledValue);
        }
    }
}

// Gives the address of the one float a property sets, so ApplyTracks can write it without a
// switch. Null sends the track through Apply: a uniform scale, Active, Picture, or a fill without
// an Image.
float* Animator::Destination(TrackProperty property, GameObject& target, Image* image) {
    Transform& transform = target.transform_;
    Color& tint = target.tint_;
    switch (property) {
        case TrackProperty::PositionX:
            return &transform.localPosition.x;
        case TrackProperty::PositionY:
            return &transform.localPosition.y;
        case TrackProperty::Rotation:
            return &transform.localRotation;
        case TrackProperty::ScaleX:
            return &transform.localScale.x;
        case TrackProperty::ScaleY:
            return &transform.localScale.y;
        case TrackProperty::ColorR:
            return &tint.r;
        case TrackProperty::ColorG:
            return &tint.g;
        case TrackProperty::ColorB:
            return &tint.b;
        case TrackProperty::Alpha:
            return &tint.a;
        case TrackProperty::FillAmount:
            return image != nullptr ? &image->fillAmount : nullptr;
        case TrackProperty::ScaleUniform:
        case TrackProperty::Active:
        case TrackProperty::Picture:
            break;
    }
    return nullptr;
}

// Only `a` needs the steady test, as equal key counts then rule out a single key in `b` as well.
bool Animator::SameTimes(const BoundTrack& a, const BoundTrack& b) {
    if (a.steady || a.keyCount != b.keyCount) {
        return false;
    }
    for (std::size_t i = 0; i < a.keyCount; ++i) {
        if (BitsOf(a.keys[i].time) != BitsOf(b.keys[i].time)) {
            return false;
        }
    }
    return true;
}

// With keys of 10 at 1 second and 20 at 3 seconds, time 1.5 gives segment 1, fraction 0.25 and
// value 12.5; a held property stays at 10. Times outside the keys take the first or last value.
void Animator::Resample(BoundTrack& bound, float time) {
    const Keyframe* keys = bound.keys;
    const std::size_t count = bound.keyCount;
    float value = keys[0].value;
    // Saved before the reset, since segment 0 stands for a time at or before the first key.
    const std::size_t hint = bound.segment;
    bound.segment = 0;
    if (!(time <= keys[0].time)) {
        bound.segment = SegmentOf(keys, count, time, hint);
        if (bound.segment == count) {
            value = keys[count - 1].value;
        } else {
            const Keyframe& after = keys[bound.segment];
            const Keyframe& before = keys[bound.segment - 1];
            const float span = after.time - before.time;
            if (!(span <= 0)) {
                bound.fraction = (time - before.time) / span;
            }
            value = bound.holdsKeys || span <= 0 ? before.value
                                                 : Lerp(before.value, after.value, bound.fraction);
        }
    }
    bound.sampledTime = time;
    bound.sampledValue = value;
}

void Animator::SampleAlong(BoundTrack& bound, const BoundTrack& leader, float time) {
    const Keyframe* keys = bound.keys;
    const std::size_t segment = leader.segment;
    float value = keys[0].value;
    if (segment == bound.keyCount) {
        value = keys[segment - 1].value;
    } else if (segment > 0) {
        const Keyframe& after = keys[segment];
        const Keyframe& before = keys[segment - 1];
        const float span = after.time - before.time;
        value = bound.holdsKeys || span <= 0 ? before.value
                                             : Lerp(before.value, after.value, leader.fraction);
    }
    bound.segment = segment;
    bound.sampledTime = time;
    bound.sampledValue = value;
}

void Animator::Apply(const BoundTrack& bound, float value) {
    GameObject& target = *bound.target;
    switch (bound.property) {
        case TrackProperty::ScaleUniform:
            if (!SameBits(target.transform_.localScale, {value, value, value})) {
                target.transform_.localScale = {value, value, value};
                target.Moved();
                target.Changed(bound.parts, this);
            }
            break;
        case TrackProperty::Active:
            // Compares the object's own flag, not that of its parents, and leaves SetActive alone
            // when nothing would change.
            if (target.activeSelf() != (value >= 0.5f)) {
                target.SetActive(value >= 0.5f);
            }
            break;
        case TrackProperty::Picture: {
            // Keys are floats, so the index is rounded to the nearest whole number. An index
            // outside the list, such as 2 with two pictures, leaves the current picture in place.
            const long picture = std::lround(value);
            const std::vector<AssetName>& pictures = bound.track->pictures;
            if (picture < 0 || static_cast<std::size_t>(picture) >= pictures.size()) {
                break;
            }
            const AssetName name = pictures[static_cast<std::size_t>(picture)];
            // With both components on the object, only the SpriteRenderer gets the picture.
            if (bound.sprite != nullptr) {
                bound.sprite->sprite = name;
            } else if (bound.image != nullptr) {
                bound.image->sprite = name;
            }
            break;
        }
        default:
            break;  // one float, set through the destination (a fill with no Image sets none)
    }
}

}  // namespace engine
