/*
 * Runs a small but busy scene and requires that, once warmed up, its frames allocate no memory.
 * Busy drives the label, coroutines, sound effect, jumps and blinking from inside the world, while
 * the test pushes finger events from outside. Both the component and the button's listener count
 * what happens in one shared Activity. A copy of those counters taken before the measured frames
 * proves afterwards that the scene was still working and did not reach zero allocations by
 * standing idle.
 */
#include <gtest/gtest.h>

#include "Engine/Animator.h"
#include "Engine/AudioSource.h"
#include "Engine/Button.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "EngineFixture.h"
#include "support/AllocationCounter.h"

namespace enginetest {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;

struct Activity {
    int pulses = 0;
    int shortRoutines = 0;
    int events = 0;
    int clicks = 0;
    int lines = 0;
};

// Does in a loop what the game's components do every frame and every few frames.
class Busy : public engine::Component {
  public:
    Busy(Activity& activity, engine::GameObject& blinking, engine::AudioSource& effect,
         engine::Animator& animator, engine::Text& label)
        : activity_(activity),
          blinking_(blinking),
          effect_(effect),
          animator_(animator),
          label_(label) {}

    void Start() override { StartCoroutine(Pulse()); }
    void Update() override {
        // The same text is set every frame. Its 32 characters exceed the small-string buffers of
        // the common standard libraries, so a std::string built from it along the way would
        // normally need the heap.
        label_.SetText("Round 3 of 8: the champion waits");
        activity_.lines += label_.lineCount();
        // At 60 frames a second this is every half second, about 20 times in the 600 measured
        // frames. A jump lasts 0.3 seconds, so it is over before the next trigger.
        if (world().time.frameCount % 30 == 0) {
            blinking_.SetActive(!blinking_.activeSelf());
            animator_.SetTrigger("Jump");
        }
    }
    void OnAnimationEvent(std::string_view, int) override { ++activity_.events; }

  private:
    // Never ends: each round waits a frame and then a quarter of a second, and starts a new Short.
    // Coroutine frames normally come from the heap, so these repeated starts stay free only if
    // their memory is reused.
    Routine Pulse() {
        for (;;) {
            co_await NextFrame{};
            co_await Seconds{0.25f};
            ++activity_.pulses;
            effect_.Play();
            StartCoroutine(Short());
        }
    }
    // Takes just two frames, so each one has finished long before Pulse starts the next.
    Routine Short() {
        co_await NextFrame{};
        co_await NextFrame{};
        ++activity_.shortRoutines;
    }

    // Busy owns none of these; they must all stay alive for as long as the world steps.
    Activity& activity_;
    engine::GameObject& blinking_;
    engine::AudioSource& effect_;
    engine::Animator& animator_;
    engine::Text& label_;
};

engine::AnimationControllerPtr LoopingController() {
    auto controller = std::make_shared<engine::AnimationController>();
    engine::AnimationState idle{"Idle", 0.5f, true, "", {}, {{0.1f, "Step", 0}}};
    idle.tracks.push_back({"", engine::TrackProperty::Rotation, {{0, 0}, {0.5f, 360}}, {}});
    // The key values pick from the list of names: flag_a from the start, flag_b from 0.25 seconds.
    idle.tracks.push_back({"Flag",
                           engine::TrackProperty::Picture,
                           {{0, 0}, {0.25f, 1}},
                           {engine::AssetName::Of("flag_a"), engine::AssetName::Of("flag_b")}});
    idle.tracks.push_back({"Flag", engine::TrackProperty::Active, {{0, 1}, {0.4f, 0}}, {}});
    engine::AnimationState jump{"Jump", 0.3f, false, "Idle", {}, {{0.2f, "Land", 1}}};
    jump.tracks.push_back({"", engine::TrackProperty::PositionY, {{0, 0}, {0.3f, 1}}, {}});
    controller->states = {idle, jump};
    controller->transitions = {{"", "Jump", "Jump"}};
    return controller;
}

TEST(SteadyFrameAllocationTest, RunningSceneAllocatesNothingFrameAfterFrame) {
    Services services;
    engine::World world(services.Get(), 3);
    Activity activity;
    const auto controller = LoopingController();

    engine::GameObject& stage = world.root().AddChild("Stage");
    engine::GameObject& dancer = stage.AddChild("Dancer");
    auto& dancerAnimator = dancer.AddComponent<engine::Animator>(controller);
    dancer.AddChild("Flag").AddComponent<engine::SpriteRenderer>();
    engine::GameObject& blinking = stage.AddChild("Blinking");
    blinking.AddComponent<engine::Animator>(controller);
    blinking.AddChild("Flag").AddComponent<engine::SpriteRenderer>();

    engine::GameObject& sound = world.root().AddChild("Sound");
    auto& music = sound.AddComponent<engine::AudioSource>();
    music.clip = {engine::AssetName::Of("jig"), 2.0f};
    music.loop = true;
    music.playOnAwake = true;
    auto& effect = sound.AddComponent<engine::AudioSource>();
    // At pitch 1.2 the clip is over in about 0.083 seconds, so each pulse plays a source that has
    // already stopped.
    effect.clip = {engine::AssetName::Of("clink"), 0.1f};
    effect.pitch = 1.2f;

    engine::GameObject& ui = world.root().AddChild("UI");
    engine::GameObject& buttonObject = ui.AddChild("Button");
    buttonObject.SetSize({2, 2});
    auto& button = buttonObject.AddComponent<engine::Button>();
    button.AddListener([&activity] { ++activity.clicks; });
    engine::GameObject& labelObject = ui.AddChild("Label");
    labelObject.SetSize({400, 100});
    auto& label = labelObject.AddComponent<engine::Text>();
    auto& sparks = ui.AddChild("Sparks").AddComponent<engine::ParticleEffect>();
    sparks.Play();

    // Added last because it takes references to the other objects and components.
    dancer.AddComponent<Busy>(activity, blinking, effect, dancerAnimator, label);
    world.Begin();

    auto frame = [&](int i) {
        if (i % 10 == 0) {
            world.input.Push({engine::InputEvent::Type::FingerDown, i % 3, {540, 960}});
        }
        if (i % 10 == 4) {
            // Releases the finger pressed four frames earlier: frame 10 presses finger 10 % 3 = 1,
            // and frame 14 lifts (14 - 4) % 3 = 1.
            world.input.Push({engine::InputEvent::Type::FingerUp, (i - 4) % 3, {545, 962}});
        }
        world.Step(1.0f / 60.0f);
    };
    int i = 0;
    // Two seconds of warm-up let every repeating activity run several times, so that storage which
    // grows on first use has reached its working size before counting begins.
    for (; i < 120; ++i) {
        frame(i);
    }
    const Activity before = activity;
    testsupport::AllocationScope allocations;
    for (; i < 720; ++i) {
        frame(i);
    }
    EXPECT_EQ(allocations.Count(), 0u);

    // ... while every part of it kept working.
    EXPECT_GT(activity.pulses, before.pulses);
    EXPECT_GT(activity.shortRoutines, before.shortRoutines);
    EXPECT_GT(activity.events, before.events);
    EXPECT_GT(activity.clicks, before.clicks);
    EXPECT_GT(activity.lines, before.lines);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(effect.playCount(), 1u);
    bool sparkAlive = false;
    for (const auto& particle : sparks.particles()) {
        sparkAlive |= particle.alive;
    }
    EXPECT_TRUE(sparkAlive);
    EXPECT_TRUE(services.logLines.empty());
}

}  // namespace
}  // namespace enginetest
