/*
 * Runs a tree of game objects frame by frame: Step drives input, hooks, routines, animations,
 * particles and sound in a fixed order. Components wake, go live and start, and hook lists derived
 * from those flags spare the frame passes a walk of the tree. Destroy marks and queues an object;
 * the queue is emptied once no hook or step still needs it, so references held further up the
 * stack stay good. Stopped routines likewise keep their entries until a sweep, because hooks and
 * routines may start or stop others at any point.
 */
#include "Engine/World.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animator.h"
#include "Engine/AudioSource.h"
#include "Engine/Button.h"
#include "Engine/Component.h"
#include "Engine/Image.h"
#include "Engine/Math.h"
#include "Engine/ParticleEffect.h"

namespace engine {

namespace {

constexpr std::size_t kReservedRoutines = 256;
constexpr std::size_t kReservedRegistry = 256;
constexpr std::size_t kReservedDestroyQueue = 64;

// Whole microseconds add up without rounding drift, and rounding to nearest repairs the float:
// 0.02f is slightly below 0.02 but becomes exactly 20000.
std::int64_t ToMicros(double seconds) {
    return std::llround(seconds * 1e6);
}

// Depth-first, parents before children, earlier siblings first: the order of hooks and of drawing.
// Children added while walking are visited too; hidden or destroyed subtrees are skipped.
template <class Visit>
void WalkActive(GameObject& object, Visit&& visit) {
    // Counts are read again on each turn because a visit may add components. The starting object's
    // own active flag is not tested here, so a caller that may pass a hidden one must check it
    // first.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        visit(object.GetComponentAt(i));
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.GetChild(i);
        if (child.activeSelf() && !child.destroyed()) {
            WalkActive(child, visit);
        }
    }
}

template <class T>
void AddOnce(std::vector<T*>& registry, T* item) {
    if (std::find(registry.begin(), registry.end(), item) == registry.end()) {
        registry.push_back(item);
    }
}

}  // namespace

// Nested scopes leave removal to the outermost one. During a step the queue waits for the step's
// end, and after an Instantiate between frames it waits for the next step.
World::HookScope::~HookScope() {
    if (--world_.hookDepth_ == 0 && !world_.stepping_ && !world_.removalsHeld_) {
        world_.RemoveDestroyed();
    }
}

World::World(WorldServices services, std::uint64_t seed)
    : random(seed),
      services_(services),
      root_(std::make_unique<GameObject>(*this, nullptr, "root")),
      pendingStarts_(kReservedRegistry),
      updates_(kReservedRegistry),
      fixedUpdates_(kReservedRegistry),
      pressTargets_(kReservedRegistry) {
    // Starting capacities, not limits. The capacity of routines_ also decides when StartRoutine
    // sweeps stopped entries before letting the vector grow.
    routines_.reserve(kReservedRoutines);
    destroyQueue_.reserve(kReservedDestroyQueue);
    audioSources_.reserve(kReservedRegistry);
    playingSources_.reserve(kReservedRegistry);
    animators_.reserve(kReservedRegistry);
    liveAnimators_.reserve(kReservedRegistry);
    particleEffects_.reserve(kReservedRegistry);
}

World::~World() {
    // Frames first: their locals may still refer to the components.
    for (RunningRoutine& routine : routines_) {
        if (routine.handle) {
            Routine::Handle handle = routine.handle;
            routine.handle = nullptr;
            handle.destroy();
        }
    }
    routines_.clear();
    // Done in the body, so the tree goes while the world's lists still exist.
    root_.reset();
}

void World::Begin() {
    if (begun_) {
        return;
    }
    // Set before the Awakes run, so an Instantiate or Wake called from one of them acts at once
    // instead of leaving its objects to this pass.
    begun_ = true;
    HookScope scope(*this);
    awakening_ = true;
    AwakenTree(*root_);
    awakening_ = false;
    // A separate pass, so the scene's Awakes have all run before the first OnEnable.
    EnableTree(*root_);
}

// Remembers the last conversion, so a length that repeats from frame to frame is rounded only
// once.
std::int64_t World::MicrosOf(Micros& memo, float seconds) {
    if (!memo.known || BitsOf(memo.seconds) != BitsOf(seconds)) {
        memo = {true, seconds, ToMicros(seconds)};
    }
    return memo.micros;
}

void World::Step(float dt) {
    Begin();
    if (!(dt > 0)) {
        dt = 0;  // also NaN
    }
    // Bounds the catch-up after a stall. With a 0.02 s step, a capped frame adds 333333
    // microseconds: 16 fixed steps, or 17 if enough was left over from before.
    dt = std::min(dt, Time::kMaxFrameTime);
    const std::int64_t frameMicros = MicrosOf(frameLength_, dt);

    stepping_ = true;
    ++time.frameCount;
    clockMicros_ += frameMicros;
    // Derived from the integer clock each frame instead of summed as a float, so rounding errors
    // do not pile up in a long session.
    time.time = static_cast<float>(static_cast<double>(clockMicros_) / 1e6);
    time.deltaTime = dt;

    input.Latch();
    // Clicks come ahead of the start pass, so what a click handler creates can still start and
    // update in this frame.
    DispatchButtonClicks();

    RunPendingStarts();
    fixedAccumulatorMicros_ += frameMicros;
    const std::int64_t stepMicros = MicrosOf(stepLength_, time.fixedDeltaTime);
    // Time that does not fill a step is carried over: with 20000 microsecond steps, a first frame
    // of 30000 runs one and keeps 10000, and a second such frame runs two. A step of zero is
    // turned away here, as the loop below would never end.
    if (stepMicros > 0 && fixedAccumulatorMicros_ >= stepMicros) {
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        while (fixedAccumulatorMicros_ >= stepMicros) {
            fixedAccumulatorMicros_ -= stepMicros;
            RunFixedUpdates();
        }
        time.inFixedStep = false;
        time.deltaTime = dt;
    }

    // Components that went live during the fixed steps get their Start before the updates.
    RunPendingStarts();
    RunUpdates();
    ResumeRoutines();
    AdvanceMedia(dt);
    removalsHeld_ = false;
    // Comes after the passes, which may still hold references to objects destroyed in this frame.
    // It also takes those kept back since an Instantiate between frames.
    RemoveDestroyed();
    stepping_ = false;
}

GameObject& World::Instantiate(const Prefab& prefab, GameObject& parent) {
    HookScope scope(*this);
    GameObject& copy = prefab(parent);
    if (!begun_) {
        return copy;  // Begin wakes it with the rest of the scene
    }
    const bool nested = awakening_;  // a template instantiated from an Awake
    if (nested) {
        ++heldBack_;  // its copy waits for the outer pass, which must then walk everything
    }
    const std::uint64_t heldBefore = heldBack_;
    awakening_ = true;
    AwakenTree(copy);
    // Restores the outer value instead of clearing it: otherwise, after a nested call, components
    // could go live before the outer pass has finished its Awakes.
    awakening_ = nested;
    if (!nested) {
        // The whole tree when an Awake held back a component going live anywhere (it may have
        // switched on objects outside the copy); otherwise only the copy has any to go live.
        if (heldBack_ != heldBefore) {
            EnableTree(*root_);
        } else if (ReachedByAWalk(copy)) {
            EnableTree(copy);
        }
    }
    // The copy's own hooks may have destroyed it, and the closing scope would then free it before
    // the caller gets the reference. Holding removals until the next step keeps the returned
    // object valid.
    if (!stepping_ && !destroyQueue_.empty()) {
        removalsHeld_ = true;
    }
    return copy;
}

void World::Wake(Component& component) {
    if (!begun_ || component.awoken_) {
        return;  // Begin wakes it with the rest of the scene
    }
    HookScope scope(*this);
    // Set before the call, so an Awake that leads back here does not run twice.
    component.awoken_ = true;
    component.Awake();
    // While the scene wakes, its enabling pass comes after every Awake and covers this one too.
    if (awakening_) {
        ++heldBack_;
    } else {
        ComponentGoesLive(component,
                          component.enabled_ && component.gameObject().activeInHierarchy());
    }
}

void World::Destroy(GameObject& object) {
    // An object inside a destroyed subtree is already marked and never queued, so it is not freed
    // twice. A child destroyed before its parent has its own entry, but an earlier one, handled
    // while the parent still exists.
    if (&object == root_.get() || object.destroyed_) {
        return;
    }
    struct Marker {
        World& world;
        void Mark(GameObject& o) const {
            o.destroyed_ = true;
            for (const auto& component : o.components_) {
                // Stopped at once, not at removal, so no routine resumes on an object that is only
                // waiting to go.
                world.StopRoutinesOf(*component);
            }
            for (const auto& child : o.children_) {
                Mark(*child);
            }
        }
    };
    Marker{*this}.Mark(object);
    destroyQueue_.push_back(&object);
    if (!stepping_ && hookDepth_ == 0 && !removalsHeld_) {
        RemoveDestroyed();
    }
}

void World::RemoveDestroyed() {
    if (destroyQueue_.empty()) {
        return;
    }
    // Objects destroyed by the hooks below join the queue and go in the same pass.
    ++hookDepth_;
    struct Remover {
        World& world;
        void RunHooks(GameObject& o) const {
            // By index, as the hooks called here may add components or children and so move the
            // vectors' storage.
            for (std::size_t i = 0; i < o.components_.size(); ++i) {
                Component& component = *o.components_[i];
                // OnDisable comes before OnDestroy, and a component that never woke gets neither
                // hook.
                world.ComponentGoesLive(component, false);
                if (component.awoken_) {
                    component.OnDestroy();
                }
                // Destroy stopped the routines of the subtree as it stood then; this also covers
                // anything attached since.
                world.StopRoutinesOf(component);
                if (component.inPressTargets_) {
                    component.inPressTargets_ = false;
                    world.pressTargets_.Remove(component);
                }
                component.pressTarget_ = Component::PressTarget::None;
            }
            for (std::size_t i = 0; i < o.children_.size(); ++i) {
                RunHooks(*o.children_[i]);
            }
        }
    };
    // The size is read on each turn, because Destroy calls made by the hooks append to this queue
    // while it is worked off.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        GameObject& object = *destroyQueue_[i];
        Remover{*this}.RunHooks(object);
        auto& siblings = object.parent_->children_;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [&](const auto& child) { return child.get() == &object; });
        if (it != siblings.end()) {
            // Closes the gap in the numbering: removing the second of four children turns indices
            // 2 and 3 into 1 and 2.
            for (auto later = it + 1; later != siblings.end(); ++later) {
                --(*later)->siblingIndex_;
            }
            // Drops the parent's owning pointer, which frees the object with its subtree, so
            // `object` must not be used after this.
            siblings.erase(it);
        }
    }
    destroyQueue_.clear();
    --hookDepth_;
}

void World::SetApplicationFocus(bool hasFocus) {
    // Keeps objects that a hook destroys in memory until the walk has ended, as in
    // SetApplicationPause.
    HookScope scope(*this);
    WalkActive(*root_, [&](Component& c) {
        if (c.live_) {
            c.OnApplicationFocus(hasFocus);
        }
    });
}

void World::SetApplicationPause(bool paused) {
    HookScope scope(*this);
    WalkActive(*root_, [&](Component& c) {
        if (c.live_) {
            c.OnApplicationPause(paused);
        }
    });
}

// ---- Lifecycle passes -------------------------------------------------------------------------

void World::AwakenTree(GameObject& object) {
    // Unlike WalkActive, this pass enters hidden objects too, so their components are awake before
    // they are first shown. Those already awake are skipped, so a nested Instantiate and the outer
    // pass can cover the same objects.
    if (object.destroyed_) {
        return;
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (!component.awoken_) {
            component.awoken_ = true;
            component.Awake();
            JoinPressTargets(component);
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        AwakenTree(*object.children_[i]);
    }
}

void World::JoinPressTargets(Component& component) {
    if (component.pressTarget_ != Component::PressTarget::None ||
        component.gameObject().destroyed_) {
        return;
    }
    if (dynamic_cast<Button*>(&component) != nullptr) {
        component.pressTarget_ = Component::PressTarget::Button;
    } else if (dynamic_cast<Image*>(&component) != nullptr) {
        component.pressTarget_ = Component::PressTarget::Image;
    } else {
        return;
    }
    // A switched-off button has to be listed even if it never goes live, so the lists are brought
    // up to date here and not left to ComponentGoesLive.
    SyncHookLists(component);
}

// Checks the object and its parents up to the root, which itself counts as reached. Needed before
// EnableTree on a subtree, because the walk does not test where it starts.
bool World::ReachedByAWalk(const GameObject& object) const {
    for (const GameObject* o = &object; o != root_.get(); o = o->parent()) {
        if (!o->activeSelf() || o->destroyed()) {
            return false;
        }
    }
    return true;
}

void World::EnableTree(GameObject& object) {
    WalkActive(object, [&](Component& c) {
        if (c.awoken_) {
            // Components whose state already matches are ignored by ComponentGoesLive, so walking
            // the whole tree again repeats no OnEnable.
            ComponentGoesLive(c, c.enabled_ && c.gameObject().activeInHierarchy());
        }
    });
}

namespace {

// What a walk of the tree would reach: a live component's object (between hooks it always shows
// through its parents, since hiding an object takes its whole subtree off at once) that is not
// going. So a hook pass need not walk up from every component it visits.
bool Reached(const GameObject& object) {
    return !object.destroyed();
}

}  // namespace

void World::RunPendingStarts() {
    if (pendingStarts_.empty()) {
        return;
    }
    pendingStarts_.ForEach([this](Component& c) {
        // Checked at the moment of the call, since an earlier Start in this pass may have switched
        // the component off or destroyed its object.
        if (c.live_ && !c.started_ && Reached(c.gameObject())) {
            c.started_ = true;
            // Leaves the pending list before the hook runs, so nothing Start does can lead to a
            // second Start.
            SyncHookLists(c);
            c.Start();
        }
    });
}

void World::RunFixedUpdates() {
    fixedUpdates_.ForEach([](Component& c) {
        // A component first shown during the fixed steps is listed but not started until they are
        // over, so its first FixedUpdate falls in a later frame.
        if (c.live_ && c.started_ && Reached(c.gameObject())) {
            c.FixedUpdate();
        }
    });
}

void World::RunUpdates() {
    updates_.ForEach([](Component& c) {
        // The list also holds live components still waiting for Start; one first shown by
        // another's Update is passed over until the next frame.
        if (c.live_ && c.started_ && Reached(c.gameObject())) {
            c.Update();
        }
    });
}

// Derives each list's membership from the component's flags, and so has to be called after a
// change to any flag read here. The member booleans record what is listed, so a call that changes
// nothing touches no list.
void World::SyncHookLists(Component& c) {
    auto sync = [&c](HookList& list, bool& member, bool wanted) {
        if (member != wanted) {
            member = wanted;
            if (wanted) {
                list.Insert(c);
            } else {
                list.Remove(c);
            }
        }
    };
    sync(pendingStarts_, c.pendingStart_, c.live_ && !c.started_);
    sync(updates_, c.inUpdates_, c.live_ && !c.noUpdate_);
    sync(fixedUpdates_, c.inFixedUpdates_, c.live_ && !c.noFixedUpdate_);
    // A press meets what shows, and a switched-off button, which covers what is beneath it
    // wherever it shows.
    if (c.pressTarget_ != Component::PressTarget::None) {
        sync(pressTargets_, c.inPressTargets_,
             c.live_ || (c.pressTarget_ == Component::PressTarget::Button && !c.enabled_));
    }
}

void World::ComponentGoesLive(Component& component, bool live) {
    if (component.live_ == live) {
        return;
    }
    // Only going live is held back while the scene wakes; going off takes effect at once.
    if (live && awakening_) {
        ++heldBack_;  // the enabling pass after the Awakes takes it live
        return;
    }
    // Flag and lists change before the hook, so OnEnable or OnDisable may switch the component
    // again and the nested call starts from the right state.
    component.live_ = live;
    SyncHookLists(component);
    if (live) {
        component.OnEnable();
    } else {
        component.OnDisable();
    }
}

void World::Register(Component& component) {
    if (auto* source = dynamic_cast<AudioSource*>(&component)) {
        AddOnce(audioSources_, source);
    } else if (auto* animator = dynamic_cast<Animator*>(&component)) {
        // Searched by hand instead of through AddOnce, because a repeated registration must not
        // give the animator a new number and with it another place in the order.
        if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) {
            animator->registration_ = animatorRegistrations_++;
            animators_.push_back(animator);
        }
    } else if (auto* effect = dynamic_cast<ParticleEffect*>(&component)) {
        AddOnce(particleEffects_, effect);
    }
}

void World::AnimatorGoesLive(Animator& animator, bool live) {
    if (animator.listedLive_ == live) {
        return;
    }
    animator.listedLive_ = live;
    if (live) {
        // Inserts by registration number, so an animator that is hidden and shown again returns to
        // its old place among the others.
        const auto at =
            std::upper_bound(liveAnimators_.begin(), liveAnimators_.end(), animator.registration_,
                             [](std::uint64_t registration, const Animator* listed) {
                                 return registration < listed->registration_;
                             });
        const std::ptrdiff_t index = at - liveAnimators_.begin();
        liveAnimators_.insert(at, &animator);
        // An insertion at or before the cursor pushes the current animator one place on. With the
        // cursor at 3 and an insertion at 1, the current one is now at 4; without the shift it
        // would advance twice in this frame.
        if (animating_ && index <= animatorCursor_) {
            ++animatorCursor_;  // behind the pass: it moves from the next frame on
        }
        return;
    }
    const auto found = std::find(liveAnimators_.begin(), liveAnimators_.end(), &animator);
    if (found == liveAnimators_.end()) {
        return;
    }
    const std::ptrdiff_t index = found - liveAnimators_.begin();
    liveAnimators_.erase(found);
    // The reverse case: if the animator at 3 removes itself, the next one slides into 3, and
    // stepping back to 2 lets the loop reach it. At 0 the cursor becomes -1 for a moment.
    if (animating_ && index <= animatorCursor_) {
        --animatorCursor_;
    }
}

void World::VoiceStarted(AudioSource& source) {
    AddOnce(playingSources_, &source);
}

// Fills the gap with the last voice instead of shifting the rest, so the list keeps no order. A
// source that is not listed is ignored.
void World::VoiceStopped(const AudioSource& source) {
    const auto found = std::find(playingSources_.begin(), playingSources_.end(), &source);
    if (found != playingSources_.end()) {
        *found = playingSources_.back();
        playingSources_.pop_back();
    }
}

void World::Unregister(Component& component) {
    if (auto* animator = dynamic_cast<Animator*>(&component)) {
        AnimatorGoesLive(*animator, false);
    }
    // For other kinds of component the casts give null, which no list holds, so nothing is erased.
    // They see the derived type only while it still exists, so this must run before destruction
    // reaches the Component base.
    std::erase(audioSources_, dynamic_cast<AudioSource*>(&component));
    std::erase(playingSources_, dynamic_cast<AudioSource*>(&component));
    std::erase(animators_, dynamic_cast<Animator*>(&component));
    std::erase(particleEffects_, dynamic_cast<ParticleEffect*>(&component));
    // Otherwise a later release would compare with, and might click, a button that is gone.
    if (pressedButton_ == &component) {
        pressedButton_ = nullptr;
    }
}

void World::AdvanceMedia(float dt) {
    // In the order the animators registered. One that goes live during the pass moves at once
    // when the pass has not reached it yet; what an animation event creates moves next frame.
    const std::uint64_t registeredBefore = animatorRegistrations_;
    // While this is set, AnimatorGoesLive corrects the cursor for animators that come and go
    // during the pass.
    animating_ = true;
    for (animatorCursor_ = 0; animatorCursor_ < static_cast<std::ptrdiff_t>(liveAnimators_.size());
         ++animatorCursor_) {
        Animator& animator = *liveAnimators_[static_cast<std::size_t>(animatorCursor_)];
        if (!animator.Rests() && animator.registration_ < registeredBefore &&
            !animator.gameObject().destroyed()) {
            animator.Advance(dt);
        }
    }
    animating_ = false;
    for (std::size_t i = 0; i < particleEffects_.size(); ++i) {
        ParticleEffect& effect = *particleEffects_[i];
        if (effect.live_ && !effect.gameObject().destroyed()) {
            effect.Advance(dt);
        }
    }
    // Only the voices playing move. One that ends takes itself off the list and the last one
    // takes its place, so the pass runs from the end.
    for (std::size_t i = playingSources_.size(); i-- > 0;) {
        playingSources_[i]->Advance(dt);
    }
}

// ---- Buttons ----------------------------------------------------------------------------------

Button* World::PressableButtonOf(const GameObject* object) {
    // Looks on the object first, then upwards, so a press on a picture or label inside a button
    // finds that button.
    for (; object != nullptr; object = object->parent()) {
        for (std::size_t i = 0; i < object->componentCount(); ++i) {
            Component& component = object->GetComponentAt(i);
            if (component.isButton_) {
                auto& button = static_cast<Button&>(component);
                // The nearest button decides even when it cannot be pressed; the press is not
                // passed on to another button further up.
                return button.pressable() ? &button : nullptr;
            }
        }
    }
    return nullptr;
}

// The last shown target in drawing order that the point hits (a button, or a picture that takes
// presses) decides: its button, or nothing when it belongs to none.
Button* World::TopmostButtonAt(Vector2 screenPoint) const {
    const Vector3 point = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    const std::vector<Component*>& targets = pressTargets_.items();
    // The list is in drawing order, so going backwards meets the topmost target first.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        const Component& target = **it;
        const GameObject& object = target.gameObject();
        // Out of every hook, a switched-on target is live exactly when its object shows through
        // its parents; the list holds the live ones and the switched-off buttons, which still
        // cover what is beneath them where they show.
        if (!target.live_) {
            if (target.pressTarget_ == Component::PressTarget::Image || target.enabled_ ||
                object.destroyed() || !object.activeInHierarchy()) {
                continue;
            }
        } else if (object.destroyed() || (target.pressTarget_ == Component::PressTarget::Image &&
                                          !static_cast<const Image&>(target).blocksPresses)) {
            continue;
        }
        if (RectangleContains(object, point)) {
            // The first hit ends the search even if it yields null, which is how a picture without
            // a button shields the buttons beneath it.
            return PressableButtonOf(&object);
        }
    }
    return nullptr;
}

void World::DispatchButtonClicks() {
    if (input.touchSupported()) {
        // A click takes two steps: the press remembers the topmost button and its finger, and the
        // release clicks only if the same button is topmost there. Sliding off and letting go
        // cancels it.
        if (pressedButton_ != nullptr) {
            const Touch* held = nullptr;
            for (std::size_t i = 0; i < input.touchCount(); ++i) {
                if (input.GetTouch(i).fingerId == pressedFinger_) {
                    held = &input.GetTouch(i);
                }
            }
            // The press is dropped when its finger has vanished, or when it came from the mouse,
            // which is stored as finger -1.
            if (held == nullptr || pressedFinger_ < 0 || held->phase == TouchPhase::Canceled) {
                pressedButton_ = nullptr;
            } else if (held->phase == TouchPhase::Ended) {
                Button* pressed = pressedButton_;
                // Forgotten before Click, whose handler may destroy the button or change the
                // scene.
                pressedButton_ = nullptr;
                if (TopmostButtonAt(held->position) == pressed) {
                    pressed->Click();
                }
            }
        }
        // One press at a time: fingers that land while a button is held are ignored. Among several
        // new touches, the first that hits a button takes the press.
        for (std::size_t i = 0; pressedButton_ == nullptr && i < input.touchCount(); ++i) {
            const Touch& touch = input.GetTouch(i);
            if (touch.phase == TouchPhase::Began) {
                pressedButton_ = TopmostButtonAt(touch.position);
                pressedFinger_ = touch.fingerId;
            }
        }
        return;
    }
    // Release is handled before press, so a frame with both ends the old press and can begin a new
    // one.
    if (pressedButton_ != nullptr && input.GetMouseButtonUp(0)) {
        Button* pressed = pressedButton_;
        pressedButton_ = nullptr;
        if (pressedFinger_ < 0 && TopmostButtonAt(input.mousePosition()) == pressed) {
            pressed->Click();
        }
    }
    if (pressedButton_ == nullptr && input.GetMouseButtonDown(0)) {
        pressedButton_ = TopmostButtonAt(input.mousePosition());
        pressedFinger_ = -1;
    }
}

// ---- Routines ---------------------------------------------------------------------------------

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    // The world owns the frame from here on, so each way out has to store the handle or destroy
    // it.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    const GameObject& object = owner.gameObject();
    if (object.destroyed_ || !object.activeInHierarchy()) {
        handle.destroy();
        if (!object.destroyed_) {
            log().Warning(
                FormatText("Routine not started: object '{0}' is inactive", object.name()));
        }
        return {};
    }
    // Reclaims stopped entries before the vector would grow, but only when no routine is running
    // or being resumed: a sweep moves entries, and those calls hold indices across the resume.
    if (routines_.size() == routines_.capacity() && routinesRunning_ == 0 && !resumingRoutines_) {
        SweepStoppedRoutines();
    }
    const RoutineId id{nextRoutineId_++};
    RunningRoutine entry;
    entry.handle = handle;
    entry.owner = &owner;
    entry.id = id;
    routines_.push_back(entry);
    HookScope scope(*this);
    // The coroutine was created suspended, so this runs its first part. It may finish right here,
    // and the returned id then names a routine that is already over.
    ResumeAt(routines_.size() - 1);
    return id;
}

void World::StopRoutine(const Component& owner, RoutineId id) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].id.value == id.value) {
            // An id given by a component that does not own the routine is ignored. A finished
            // routine has no owner any more, so stopping it late does nothing.
            if (routines_[i].owner == &owner) {
                StopRoutineAt(i);
            }
            return;
        }
    }
}

void World::StopRoutineAt(std::size_t index) {
    RunningRoutine& routine = routines_[index];
    if (routine.stopped) {
        return;
    }
    // Marked before the frame is destroyed, since destructors of its locals may stop routines
    // again and must find this entry already dealt with.
    routine.stopped = true;
    routine.owner = nullptr;
    if (!routine.running) {
        // A running frame is destroyed by ResumeAt once it suspends, never under its own feet.
        Routine::Handle handle = routine.handle;
        routine.handle = nullptr;
        handle.destroy();
    }
}

void World::StopRoutinesOf(const Component& owner) {
    // Entries are only marked, not erased, so indices held by a ResumeRoutines further up the
    // stack stay right.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].owner == &owner) {
            StopRoutineAt(i);
        }
    }
}

void World::ResumeRoutines() {
    resumingRoutines_ = true;
    // Routines started while resuming are appended and wait for the next frame anyway.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const RunningRoutine& routine = routines_[i];
        // The order of the tests matters. The condition's context can point into the routine's
        // frame, as with Until, and that frame is gone once the routine has stopped, so `stopped`
        // comes first. The condition runs caller code and is therefore asked last, only when
        // nothing else makes the routine wait.
        if (routine.stopped || routine.running || time.frameCount < routine.resumeFrame ||
            (routine.waitingSeconds && clockMicros_ < routine.wakeMicros) ||
            (routine.condition != nullptr && !routine.condition(routine.conditionContext))) {
            continue;
        }
        ResumeAt(i);
    }
    resumingRoutines_ = false;
    SweepStoppedRoutines();
}

void World::ResumeAt(std::size_t index) {
    Routine::Handle handle = routines_[index].handle;
    routines_[index].running = true;
    // A count and not a flag, because a routine may start another, whose first part then runs
    // inside this resume.
    ++routinesRunning_;
    handle.resume();
    --routinesRunning_;
    RunningRoutine& routine = routines_[index];  // the vector may have grown meanwhile
    routine.running = false;
    // A finished coroutine stays suspended at its end, and one stopped during its own run was left
    // alone by StopRoutineAt; both frames are freed here.
    if (routine.stopped || handle.done()) {
        routine.stopped = true;
        routine.owner = nullptr;
        routine.handle = nullptr;
        handle.destroy();
    } else {
        ScheduleAfterSuspend(routine);
    }
}

void World::ScheduleAfterSuspend(RunningRoutine& routine) {
    Routine::promise_type& promise = routine.handle.promise();
    // At the earliest the next frame, even for Seconds{0}, so a routine cannot resume twice in one
    // frame.
    routine.resumeFrame = time.frameCount + 1;
    routine.waitingSeconds = promise.waitingSeconds;
    if (promise.waitingSeconds) {
        // Measured from this frame's clock: Seconds{0.5} at 1000000 wakes at 1500000. With frames
        // of 16000 microseconds that is the 32nd frame, at 1512000, since the 31st only reaches
        // 1496000.
        routine.wakeMicros = clockMicros_ + ToMicros(promise.waitSeconds);
    }
    routine.condition = promise.condition;
    routine.conditionContext = promise.conditionContext;
    promise.waitingSeconds = false;  // any other awaitable means the next frame
    // The entry holds its own copy. NextFrame and Seconds do not touch the condition, so one left
    // behind by Until would hold up their waits too.
    promise.condition = nullptr;
}

void World::SweepStoppedRoutines() {
    // Keeps the remaining routines in the order they were started, which is the order they resume
    // in.
    std::erase_if(routines_, [](const RunningRoutine& routine) { return routine.stopped; });
}

}  // namespace engine
