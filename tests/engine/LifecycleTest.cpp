/*
 * Pins down the order in which a world calls component hooks. Recorder components append entries
 * such as "a.Awake" to one shared journal, and most tests compare that journal with a full
 * expected list, so a missing, extra or misplaced call fails. A test builds objects under the
 * root, calls Begin to wake them, then steps frames or changes the scene. The journal is cleared
 * between phases so that a comparison covers one phase alone. Step timing and the animator
 * registry are checked directly on the world instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animator.h"
#include "EngineFixture.h"
#include "Recorder.h"

namespace enginetest {
namespace {

class LifecycleTest : public WorldTest {
  protected:
    Recorder& Add(engine::GameObject& object, const std::string& name) {
        return object.AddComponent<Recorder>(journal, name);
    }
    // Shared by the Recorders that Add creates, so calls to different objects land in one sequence
    // and their relative order can be compared.
    Journal journal;
};

TEST_F(LifecycleTest, BeginAwakesEverythingBeforeEnablingAndStartsBeforeTheFirstSteps) {
    engine::GameObject& a = world.root().AddChild("A");
    engine::GameObject& hidden = a.AddChild("Hidden");
    engine::GameObject& c = world.root().AddChild("C");
    Add(a, "a");
    Add(hidden, "hidden");
    Add(c, "c");
    // Hidden before Begin: the object still gets Awake, but neither OnEnable nor Start while it
    // stays hidden.
    hidden.SetActive(false);

    world.Begin();
    // Awake walks the hierarchy parent first, so "hidden" comes between "a" and "c". No OnEnable
    // comes until the last Awake is done, so an OnEnable may rely on other objects having woken.
    EXPECT_EQ(journal, Journal({"a.Awake", "hidden.Awake", "c.Awake", "a.OnEnable", "c.OnEnable"}));
    journal.clear();
    // 0.02 s is exactly one fixed step, so the frame shows each Start ahead of the first
    // FixedUpdate as well as the first Update.
    world.Step(0.02f);
    EXPECT_EQ(journal, Journal({"a.Start", "c.Start", "a.FixedUpdate", "c.FixedUpdate", "a.Update",
                                "c.Update"}));
}

TEST_F(LifecycleTest, OneFrameRunsFixedStepsUpdatesRoutinesAnimatorsThenRemovals) {
    auto controller = std::make_shared<engine::AnimationController>();
    engine::AnimationState state;
    state.name = "Run";
    state.length = 10;
    // The event sits at 0.05 s. The first 0.04 s frame stops short of it and the second, ending at
    // 0.08 s, passes it, so it fires in the frame under test.
    state.events.push_back({0.05f, "Animated", 0});
    controller->states.push_back(state);

    engine::GameObject& actor = world.root().AddChild("Actor");
    Recorder& recorder = Add(actor, "actor");
    actor.AddComponent<engine::Animator>(controller);
    engine::GameObject& victim = world.root().AddChild("Victim");
    Add(victim, "victim");
    world.Begin();
    // Gets the Start calls out of the way, so the journal of the next frame holds only what recurs
    // in a frame.
    world.Step(0.04f);
    // The recorder is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with the temporary lambda at the end of this statement.
    // The first part runs up to NextFrame here, so the first note comes in the next frame.
    recorder.StartCoroutine([](Recorder& r) -> engine::Routine {
        for (;;) {
            co_await engine::NextFrame{};
            r.Note("Routine");
        }
    }(recorder));
    // The victim comes after the actor in the walk, so it is already marked when its turn comes:
    // it gets no Update in this frame, and its OnDisable and OnDestroy wait until the animators
    // have run.
    recorder.onUpdate = [&] { world.Destroy(victim); };
    journal.clear();

    world.Step(0.04f);
    // A frame of 0.04 s holds two fixed steps of 0.02 s. Each step visits both objects before the
    // next step begins, hence the alternating entries.
    EXPECT_EQ(journal, Journal({"actor.FixedUpdate", "victim.FixedUpdate", "actor.FixedUpdate",
                                "victim.FixedUpdate", "actor.Update", "actor.Routine",
                                "actor.Animated(0)", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_EQ(world.root().Find("Victim"), nullptr);
}

struct FixedStepCase {
    float dt;
    int frames;
    int expectedSteps;
};

// GoogleTest finds this overload by argument type and uses it to describe the parameter in its
// output.
void PrintTo(const FixedStepCase& c, std::ostream* out) {
    *out << c.frames << " frames of " << c.dt << " s";
}

// Adds only the parameter interface, because LifecycleTest already derives from the test base
// class; TestWithParam would bring in that base a second time.
class FixedStepTest : public LifecycleTest, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, AccumulatesWholeStepsWithoutDrift) {
    const FixedStepCase c = GetParam();
    Recorder& recorder = Add(world.root().AddChild("Clock"), "clock");
    int steps = 0;
    float fixedDelta = 0;
    float updateDelta = 0;
    recorder.onFixedUpdate = [&] {
        ++steps;
        // deltaTime depends on who asks: the fixed step length during FixedUpdate, the frame's own
        // clamped length during Update. Both are stored here and compared after the run.
        fixedDelta = world.time.deltaTime;
        EXPECT_TRUE(world.time.inFixedStep);
    };
    recorder.onUpdate = [&] {
        updateDelta = world.time.deltaTime;
        EXPECT_FALSE(world.time.inFixedStep);
    };
    world.Begin();
    Run(c.frames, c.dt);
    EXPECT_EQ(steps, c.expectedSteps);
    // With frames of zero length no fixed step runs and fixedDelta keeps its initial 0, so there
    // is nothing to compare.
    if (steps > 0) {
        EXPECT_FLOAT_EQ(fixedDelta, engine::Time::kFixedDeltaTime);
    }
    EXPECT_FLOAT_EQ(updateDelta, std::min(c.dt, engine::Time::kMaxFrameTime));
    // World time advances by the clamped length, so a single 1 s frame adds only the maximum. The
    // tolerance absorbs rounding from summing many floats.
    EXPECT_NEAR(world.time.time, std::min(c.dt, engine::Time::kMaxFrameTime) * c.frames, 1e-4);
    EXPECT_EQ(world.time.frameCount, static_cast<std::uint64_t>(c.frames));
}

// The first three cases each cover 1 s, which makes 50 steps of 0.02 s however it is cut up; at
// 0.01 s a step falls due every second frame. The clamped frame of 0.333 s holds 16 whole steps
// (0.32 s), and the rest is too short for another.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedStepCase{0.02f, 50, 50},
                                           FixedStepCase{1.0f / 60.0f, 60, 50},
                                           FixedStepCase{0.01f, 100, 50},
                                           FixedStepCase{1.0f, 1, 16},  // clamped to 1/3 s
                                           FixedStepCase{0.0f, 5, 0}));

TEST_F(LifecycleTest, ComponentSwitchedOnByAFixedStepStartsBeforeItsFirstUpdate) {
    engine::GameObject& late = world.root().AddChild("Late");
    Add(late, "late");
    late.SetActive(false);
    Recorder& trigger = Add(world.root().AddChild("Trigger"), "trigger");
    trigger.onFixedUpdate = [&] { late.SetActive(true); };
    world.Begin();
    journal.clear();
    world.Step(0.02f);
    // OnEnable runs inside the SetActive call, in the middle of the fixed step. The object gets no
    // FixedUpdate in this frame, but Start is still fitted in before its Update, which then runs
    // in hierarchy order ahead of the trigger's.
    EXPECT_EQ(journal, Journal({"trigger.Start", "trigger.FixedUpdate", "late.OnEnable",
                                "late.Start", "late.Update", "trigger.Update"}));
}

TEST_F(LifecycleTest, SetActiveCascadesToComponentsWhoseStateChanges) {
    engine::GameObject& parent = world.root().AddChild("Parent");
    engine::GameObject& child = parent.AddChild("Child");
    engine::GameObject& hiddenGrandchild = child.AddChild("Hidden");
    Add(parent, "parent");
    Recorder& off = Add(child, "off");
    Add(child, "child");
    Add(hiddenGrandchild, "hidden");
    hiddenGrandchild.SetActive(false);
    world.Begin();
    // Switched off before the journal is cleared, so its own OnDisable is not counted. Hiding and
    // showing the parent must then pass it by both times, since its effective state never changes.
    off.SetEnabled(false);
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // Hiding a parent leaves the child's own flag alone; that flag is what lets the child come
    // back when the parent is shown.
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(journal, Journal({"parent.OnDisable", "child.OnDisable", "parent.OnEnable",
                                "child.OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    hiddenGrandchild.SetActive(true);  // still under a hidden parent: no hooks
    EXPECT_FALSE(hiddenGrandchild.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(journal, Journal({"parent.OnDisable", "child.OnDisable", "parent.OnEnable",
                                "child.OnEnable", "hidden.OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateWakesTheCopyInsideTheCallAndStartsItLater) {
    world.Begin();
    // A prefab is a function that builds the copy under the parent it is given and returns the
    // copy's root.
    const engine::Prefab prefab = [&](engine::GameObject& parent) -> engine::GameObject& {
        engine::GameObject& copy = parent.AddChild("Copy");
        Add(copy, "copy");
        Add(copy.AddChild("Inner"), "inner");
        return copy;
    };
    engine::GameObject& copy = world.Instantiate(prefab, world.root());
    // Marks where the caller gets control back: after Awake and OnEnable of the whole copy, but
    // before any Start, so a caller can set up the copy in between.
    journal.push_back("Init");
    world.Step(kFrame);
    EXPECT_EQ(&copy, world.root().Find("Copy"));
    EXPECT_EQ(journal,
              Journal({"copy.Awake", "inner.Awake", "copy.OnEnable", "inner.OnEnable", "Init",
                       "copy.Start", "inner.Start", "copy.Update", "inner.Update"}));
}

// What a copy's Awake brings to life outside the copy (an object shown, a component added, a
// copy of its own) goes live inside the Instantiate call, as the copy does.
TEST_F(LifecycleTest, WhatACopysAwakeBringsToLifeElsewhereGoesLiveWithTheCopy) {
    struct OnAwake : engine::Component {
        std::function<void()> action;
        void Awake() override { action(); }
    };
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& elsewhere)> action;
    };
    const Case cases[] = {
        {"shown", [](engine::GameObject& elsewhere) { elsewhere.SetActive(true); }},
        {"given a component",
         [this](engine::GameObject& elsewhere) {
             elsewhere.SetActive(true);
             // The child has no component of its own, so the Recorder added next is the only thing
             // on it that can be enabled.
             elsewhere.GetChild(0).SetActive(true);
             world.AddComponent<Recorder>(elsewhere.GetChild(0), journal, "added");
         }},
        {"given a copy",
         [this](engine::GameObject& elsewhere) {
             elsewhere.SetActive(true);
             world.Instantiate(
                 [this](engine::GameObject& parent) -> engine::GameObject& {
                     engine::GameObject& made = parent.AddChild("Made");
                     Add(made, "made");
                     return made;
                 },
                 elsewhere);
         }},
    };
    // Filled in the order of the cases, so that hidden[i] belongs to cases[i]. The objects are
    // made before Begin and have therefore already woken when a copy's Awake acts on them.
    std::vector<engine::GameObject*> hidden;
    for (const Case& c : cases) {
        engine::GameObject& elsewhere = world.root().AddChild(std::string("Elsewhere ") + c.what);
        Add(elsewhere, "elsewhere");
        elsewhere.AddChild("Empty").SetActive(false);
        elsewhere.SetActive(false);
        hidden.push_back(&elsewhere);
    }
    world.Begin();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        engine::GameObject& elsewhere = *hidden[i];
        SCOPED_TRACE(c.what);
        journal.clear();
        world.Instantiate(
            [&](engine::GameObject& parent) -> engine::GameObject& {
                engine::GameObject& copy = parent.AddChild("Copy");
                // The action is set after AddComponent returns, which works because Awake waits
                // until the prefab has built the copy; calling an empty std::function would throw.
                // The captured references need to last only until Instantiate returns.
                copy.AddComponent<OnAwake>().action = [&] { c.action(elsewhere); };
                return copy;
            },
            world.root());
        // No frame is stepped after Instantiate, so these entries can only have been written
        // during the call.
        EXPECT_NE(std::find(journal.begin(), journal.end(), "elsewhere.OnEnable"), journal.end());
        // Comparing two truth values checks both directions: the entry must be there in its own
        // case and missing in the others.
        EXPECT_EQ(std::find(journal.begin(), journal.end(), "added.OnEnable") != journal.end(),
                  std::string_view(c.what) == "given a component");
        EXPECT_EQ(std::find(journal.begin(), journal.end(), "made.OnEnable") != journal.end(),
                  std::string_view(c.what) == "given a copy");
    }
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameInsideAStepAndActsAtOnceOutside) {
    engine::GameObject& box = world.root().AddChild("Box");
    engine::GameObject& inner = box.AddChild("Inner");
    Recorder& sleeper = Add(inner, "sleeper");
    Add(inner, "inner");
    engine::GameObject& other = world.root().AddChild("Other");
    Add(other, "other");
    Recorder& killer = Add(world.root().AddChild("Killer"), "killer");
    world.Begin();
    // Disabled after waking but before its first frame, so it gets no Start and no Update. On
    // removal it gets OnDestroy without OnDisable, having been disabled already.
    sleeper.SetEnabled(false);
    killer.onUpdate = [&] {
        world.Destroy(box);
        // Destroy marks the whole subtree at once, but the objects stay in the hierarchy and can
        // still be found until the frame ends.
        EXPECT_TRUE(inner.destroyed());
        EXPECT_NE(world.root().Find("Box/Inner"), nullptr);
        killer.onUpdate = nullptr;
    };
    journal.clear();
    world.Step(kFrame);
    EXPECT_EQ(world.root().Find("Box"), nullptr);
    // The inner object comes before the killer in the walk, so its Update has already run when the
    // box is destroyed.
    EXPECT_EQ(journal, Journal({"inner.Start", "other.Start", "killer.Start", "inner.Update",
                                "other.Update", "killer.Update", "sleeper.OnDestroy",
                                "inner.OnDisable", "inner.OnDestroy"}));
    journal.clear();
    world.Destroy(other);
    EXPECT_EQ(world.root().Find("Other"), nullptr);
    EXPECT_EQ(journal, Journal({"other.OnDisable", "other.OnDestroy"}));
}

// A component whose Awake gives another object a part, as the sound pools do.
class Outfitter : public engine::Component {
  public:
    Outfitter(Journal& journal, engine::GameObject& target) : journal_(journal), target_(target) {}
    void Awake() override {
        // Written before the part is added, so the journal shows that the part's Awake comes from
        // within this one.
        journal_.push_back("outfitter.Awake");
        world().AddComponent<Recorder>(target_, journal_, "part");
    }

  private:
    Journal& journal_;
    engine::GameObject& target_;
};

TEST_F(LifecycleTest, ComponentsAddedToALiveSceneWakeAsTheScenesOwnDid) {
    // Given while the scene wakes, to an object whose components have already woken.
    engine::GameObject& early = world.root().AddChild("Early");
    Add(early, "early");
    // Placed after "Early", whose components have thus woken by the time the part arrives. The
    // part must catch up on Awake, yet its OnEnable still waits for the scene's enabling pass.
    world.root().AddChild("Outfitter").AddComponent<Outfitter>(journal, early);
    world.Begin();
    EXPECT_EQ(journal, Journal({"early.Awake", "outfitter.Awake", "part.Awake", "early.OnEnable",
                                "part.OnEnable"}));

    // Given to a running scene: at once when the object is shown, on showing it otherwise.
    journal.clear();
    world.AddComponent<Recorder>(early, journal, "shown");
    engine::GameObject& hidden = world.root().AddChild("Hidden");
    hidden.SetActive(false);
    world.AddComponent<Recorder>(hidden, journal, "hidden");
    EXPECT_EQ(journal, Journal({"shown.Awake", "shown.OnEnable", "hidden.Awake"}));
    journal.clear();
    hidden.SetActive(true);
    EXPECT_EQ(journal, Journal({"hidden.OnEnable"}));
    // From then on they run with the rest.
    journal.clear();
    world.Step(0.02f);
    // Late additions take their place by hierarchy and by order of adding, not by when they were
    // enabled: the three components on "Early" come first, then the one on "Hidden".
    EXPECT_EQ(journal, Journal({"early.Start", "part.Start", "shown.Start", "hidden.Start",
                                "early.FixedUpdate", "part.FixedUpdate", "shown.FixedUpdate",
                                "hidden.FixedUpdate", "early.Update", "part.Update", "shown.Update",
                                "hidden.Update"}));
}

TEST_F(LifecycleTest, DestroyedObjectsLeaveTheRegistries) {
    auto controller = std::make_shared<engine::AnimationController>();
    controller->states.push_back({});
    engine::GameObject& actor = world.root().AddChild("Actor");
    actor.AddComponent<engine::Animator>(controller);
    world.Begin();
    // An assertion that stops the test, since an empty registry at the end proves nothing unless
    // the animator was in it before.
    ASSERT_EQ(world.animators().size(), 1u);
    world.Destroy(actor);
    EXPECT_TRUE(world.animators().empty());
}

TEST_F(LifecycleTest, FocusAndPauseReachEveryLiveComponentAtOnce) {
    Add(world.root().AddChild("Shown"), "shown");
    engine::GameObject& hidden = world.root().AddChild("Hidden");
    Add(hidden, "hidden");
    hidden.SetActive(false);
    world.Begin();
    journal.clear();
    world.SetApplicationFocus(false);
    world.SetApplicationPause(true);
    world.SetApplicationPause(false);
    world.SetApplicationFocus(true);
    // The four calls are delivered as they are made, without a Step in between. The hidden object
    // has woken but is not active, so it hears none of them.
    EXPECT_EQ(journal, Journal({"shown.Unfocus", "shown.Pause", "shown.Resume", "shown.Focus"}));
}

}  // namespace
}  // namespace enginetest
