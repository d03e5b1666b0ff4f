#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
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
// The backend then draws the frame.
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
    // One frame of `dt` seconds.
    void Step(float dt);

    GameObject& Instantiate(const Prefab& prefab, GameObject& parent);
    // Removed at the end of the frame (immediately when the world is not stepping).
    void Destroy(GameObject& object);

    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);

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
    friend class ParticleEffect;
    friend struct NextFrame;
    friend struct Seconds;

    struct RunningRoutine {
        Routine::Handle handle;
        Component* owner = nullptr;
        RoutineId id;
        std::uint64_t startedFrame = 0;
        float wakeTime = 0;
    };

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    void ResumeRoutines();
    void ScheduleAfterSuspend(RunningRoutine& routine);

    void AwakenTree(GameObject& object);
    void EnableTree(GameObject& object);
    void RunPendingStarts(GameObject& object);
    void FixedUpdateTree(GameObject& object);
    void UpdateTree(GameObject& object);
    void DispatchButtonClicks();
    void RemoveDestroyed();
    void ComponentGoesLive(Component& component, bool live);
    void Register(Component& component);
    void Unregister(Component& component);

    WorldServices services_;
    std::unique_ptr<GameObject> root_;
    std::vector<RunningRoutine> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::vector<GameObject*> destroyQueue_;
    std::vector<AudioSource*> audioSources_;
    std::vector<Animator*> animators_;
    std::vector<ParticleEffect*> particleEffects_;
    std::vector<Button*> buttons_;
    float fixedAccumulator_ = 0;
    bool begun_ = false;
    bool stepping_ = false;
    Button* pressedButton_ = nullptr;
};

}  // namespace engine
