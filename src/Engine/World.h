#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/HookList.h"
#include "Engine/Input.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/Routine.h"
#include "Engine/Time.h"

namespace engine {

class Animator;
class AudioSource;
class Button;
class GamesServiceClient;
class ParticleEffect;
class TextLayout;

// A template of objects: builds a fresh copy of its object tree under `parent` and returns the
// copy's root. The scene defines templates; Instantiate runs them.
using Prefab = std::function<GameObject&(GameObject& parent)>;

// The services a world runs on; the backend owns them and outlives the world.
struct WorldServices {
    Log& log;
    KeyValueStore& store;
    const Resources& resources;
    Application& application;
    TextLayout& textLayout;
    Telemetry* telemetry = nullptr;  // optional transcript of game events
    // Every backend that runs the game gives one; worlds of other scenes may go without.
    GamesServiceClient* gamesService = nullptr;
};

// The running game: the object tree, the clock, input and the frame loop.
//
// One frame of length dt (Step):
//   1. input of the frame is latched, and interface buttons get their clicks;
//   2. fixed steps: the accumulator gains dt (clamped to 1/3 s); while it holds a step,
//      every FixedUpdate runs with deltaTime = 0.02 s;
//   3. every Update runs with deltaTime = dt;
//   4. routines resume;
//   5. animators, particle effects and audio positions advance;
//   6. destroyed objects are removed.
// The backend then draws the frame. time.time and frameCount advance at the very start of the
// frame, before the fixed steps. Start runs in a pass before the fixed steps and again before the
// updates, so a component switched on by a FixedUpdate still starts before its first Update.
// Each pass reaches the components in the order of a walk of the tree (see HookList).
//
// Components get Awake only from Begin or Instantiate: one added to a running scene any other way
// stays asleep (no hooks, no registries).
class World {
  public:
    explicit World(WorldServices services, std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The root of every object.
    GameObject& root() { return *root_; }

    // Wakes the scene built under root(): Awake of every component, then OnEnable of the active
    // ones. Start follows before the first frame's fixed steps.
    void Begin();
    // One frame of `dt` seconds (clamped to 0 .. 1/3 s); begins the scene first if need be.
    void Step(float dt);

    // Runs the template, then Awake and OnEnable of the new tree before returning (so an Init call
    // right after it comes before the copy's Start, which runs in a later pass). A copy that
    // destroys itself in those hooks is still there for the caller until the frame ends.
    GameObject& Instantiate(const Prefab& prefab, GameObject& parent);
    // Adds a component to an object of a scene that has begun, or is waking, and wakes it as the
    // scene's own components woke: Awake at once, then OnEnable once its object is live. So a
    // component's Awake can give another object the parts it needs (the sound pools).
    template <class T, class... Args>
    T& AddComponent(GameObject& object, Args&&... args) {
        T& component = object.AddComponent<T>(std::forward<Args>(args)...);
        Wake(component);
        return component;
    }
    // Removed at the end of the frame (immediately when the world is not stepping, no hook is
    // running and no Instantiate holds removals). Its routines stop at once; at removal its
    // components get OnDisable (when enabled) and OnDestroy, and leave the registries.
    void Destroy(GameObject& object);

    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);

    // The button a press at this screen point (pixels, lower-left origin) would go to: what is
    // drawn on top decides, and a picture that takes presses over a button leaves none.
    Button* TopmostButtonAt(Vector2 screenPoint) const;

    Time time;
    Input input;
    Screen screen;
    Camera camera{screen};
    Random random;

    Log& log() const { return services_.log; }
    KeyValueStore& store() const { return services_.store; }
    const Resources& resources() const { return services_.resources; }
    Application& application() const { return services_.application; }
    TextLayout& textLayout() const { return services_.textLayout; }
    GamesServiceClient& gamesService() const { return *services_.gamesService; }
    void Report(std::string_view kind, std::string_view detail) const {
        if (services_.telemetry != nullptr) {
            services_.telemetry->Report(kind, detail);
        }
    }

    // Registries the engine and the backends walk every frame.
    const std::vector<AudioSource*>& audioSources() const { return audioSources_; }
    const std::vector<Animator*>& animators() const { return animators_; }
    const std::vector<ParticleEffect*>& particleEffects() const { return particleEffects_; }

  private:
    friend class Component;
    friend class GameObject;
    friend class Animator;
    friend class AudioSource;
    friend class Button;
    friend class ParticleEffect;

    // Entries are never erased while a routine runs; stopped ones are swept out afterwards, so
    // indices stay valid across nested starts and stops.
    struct RunningRoutine {
        Routine::Handle handle;
        Component* owner = nullptr;
        RoutineId id;
        std::uint64_t resumeFrame = 0;  // not resumed before this frame
        std::int64_t wakeMicros = 0;    // nor before this clock reading, when waiting seconds
        bool waitingSeconds = false;
        bool (*condition)(void* context) = nullptr;  // and not while this fails, when set
        void* conditionContext = nullptr;
        bool running = false;
        bool stopped = false;
    };

    // Around every call into the game's hooks from outside a frame: objects destroyed inside are
    // removed when the outermost scope ends, never while a caller may still be walking them.
    class HookScope {
      public:
        explicit HookScope(World& world) : world_(world) { ++world_.hookDepth_; }
        ~HookScope();
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

      private:
        World& world_;
    };

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const Component& owner, RoutineId id);
    void StopRoutineAt(std::size_t index);
    void StopRoutinesOf(const Component& owner);
    void ResumeRoutines();
    void ResumeAt(std::size_t index);
    void ScheduleAfterSuspend(RunningRoutine& routine);
    void SweepStoppedRoutines();

    void Wake(Component& component);
    void AwakenTree(GameObject& object);
    void EnableTree(GameObject& object);
    // Whether a walk of the whole tree from the root would come to this object.
    bool ReachedByAWalk(const GameObject& object) const;
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();
    // Puts the component on the hook lists it belongs to now, and takes it off the others.
    void SyncHookLists(Component& component);
    void JoinPressTargets(Component& component);
    // The button nearest above `object` (itself included) that takes presses, or null.
    static Button* PressableButtonOf(const GameObject* object);
    void DispatchButtonClicks();
    void AdvanceMedia(float dt);
    void RemoveDestroyed();
    void ComponentGoesLive(Component& component, bool live);
    void Register(Component& component);
    void Unregister(Component& component);
    // A registered animator goes live or stops being live.
    void AnimatorGoesLive(Animator& animator, bool live);
    // A registered voice starts or stops playing.
    void VoiceStarted(AudioSource& source);
    void VoiceStopped(const AudioSource& source);

    WorldServices services_;
    std::unique_ptr<GameObject> root_;
    std::vector<RunningRoutine> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<GameObject*> destroyQueue_;
    std::vector<AudioSource*> audioSources_;
    std::vector<AudioSource*> playingSources_;  // those of audioSources_ playing, in no order
    std::vector<Animator*> animators_;
    // The live ones of animators_, in the same order, for the animation pass; the pass's place
    // in it while it runs (-1 before the first).
    std::vector<Animator*> liveAnimators_;
    std::ptrdiff_t animatorCursor_ = 0;
    bool animating_ = false;
    std::uint64_t animatorRegistrations_ = 0;
    std::vector<ParticleEffect*> particleEffects_;
    // Live components waiting for Start, and those with an Update or a FixedUpdate of their own,
    // so a frame does not walk every object to find the few that have work.
    HookList pendingStarts_;
    HookList updates_;
    HookList fixedUpdates_;
    // Buttons and pictures awake in the scene that show (and switched-off buttons), in drawing
    // order, for finding what a press hits among a few instead of the whole scene's.
    HookList pressTargets_;
    // The clock and the fixed-step accumulator count whole microseconds, so frames of 0.02 s give
    // one fixed step each and 60 frames of 1/60 s give exactly 50, without float drift.
    std::int64_t clockMicros_ = 0;
    std::int64_t fixedAccumulatorMicros_ = 0;
    // A length in whole microseconds, worked out again only when the length changes: the frame's
    // and the fixed step's repeat frame after frame.
    struct Micros {
        bool known = false;
        float seconds = 0;
        std::int64_t micros = 0;
    };
    static std::int64_t MicrosOf(Micros& memo, float seconds);
    Micros frameLength_;
    Micros stepLength_;
    bool begun_ = false;
    bool stepping_ = false;
    bool awakening_ = false;  // OnEnable waits until every Awake of the pass has run
    // Counts the components held back from going live while awakening (and copies made by an
    // Awake), so an Instantiate whose Awakes held none back enables only its copy.
    std::uint64_t heldBack_ = 0;
    int hookDepth_ = 0;
    // Set when an Instantiate outside a frame ends with objects destroyed by the copy's own hooks:
    // they wait for the end of the next frame, so the copy the caller holds is not freed under it.
    bool removalsHeld_ = false;
    int routinesRunning_ = 0;
    bool resumingRoutines_ = false;
    Button* pressedButton_ = nullptr;
    int pressedFinger_ = -1;  // -1: the mouse
    // Ticks at every move of an object and every world placement worked out, so an object can
    // tell whether its kept placement was made after every move above it (see GameObject).
    std::uint64_t transformClock_ = 0;
};

}  // namespace engine
