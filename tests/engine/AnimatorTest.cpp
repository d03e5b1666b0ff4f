/*
 * Drives animators with hand-built controllers through frames of a chosen length and checks the
 * state they end in, the values they write to objects and the events they send. Most tests share
 * one controller and one actor, on which Play and SetTrigger are requests that the next animation
 * step carries out. The later tests build small controllers of their own for sampling between
 * keys, for poses that something else disturbs, and for the order in which one pass visits several
 * animators. Frames last a quarter of a second or no time at all, so the sums are exact and a
 * state can end precisely on a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/Image.h"
#include "Engine/SpriteRenderer.h"
#include "EngineFixture.h"
#include "Recorder.h"

namespace enginetest {
namespace {

using engine::AnimationState;
using engine::AnimationTrack;
using engine::TrackProperty;

// Intro (1 s) runs on into the looping Idle (0.5 s), Punch leads from Idle to Hit, and Reset,
// whose source state is empty, leads to Intro from any state. Nothing leads to Show, so tests
// reach it through Play. Intro stands first in the list and is the state the animator starts in,
// so reordering the states would change where the tests begin.
engine::AnimationControllerPtr MakeController() {
    auto controller = std::make_shared<engine::AnimationController>();
    AnimationState intro{"Intro", 1, false, "Idle", {}, {{0.5f, "Half", 1}}};
    intro.tracks.push_back({"", TrackProperty::PositionX, {{0, 0}, {1, 10}}, {}});
    // Event times are seconds into the state, so Tick comes half-way through each 0.5 s pass. The
    // trailing true limits Once to the first pass after the state is entered.
    AnimationState idle{"Idle", 0.5f, true, "", {}, {{0.25f, "Tick", 0}, {0.1f, "Once", 2, true}}};
    AnimationState hit{"Hit", 0.25f, false, "", {}, {}};
    AnimationState show{"Show", 1, false, "", {}, {}};
    // An empty path binds a track to the animator's own object; the other paths lead down from it
    // by child names.
    show.tracks.push_back({"", TrackProperty::Alpha, {{0, 0}, {1, 1}}, {}});
    show.tracks.push_back({"Panel/Child", TrackProperty::Active, {{0, 0}, {0.5f, 1}}, {}});
    // The values of a Picture track are indexes into its list of names: 0 picks "early", and 1,
    // from 0.5 s on, picks "late".
    show.tracks.push_back({"Panel/Child",
                           TrackProperty::Picture,
                           {{0, 0}, {0.5f, 1}},
                           {engine::AssetName::Of("early"), engine::AssetName::Of("late")}});
    // Runs against the alpha track: at 0.25 s alpha is 0.25 while the fill is 0.75.
    show.tracks.push_back({"Gauge", TrackProperty::FillAmount, {{0, 1}, {1, 0}}, {}});
    controller->states = {intro, idle, hit, show};
    controller->transitions = {{"Idle", "Punch", "Hit"}, {"", "Reset", "Intro"}};
    return controller;
}

class AnimatorTest : public WorldTest {
  protected:
    static constexpr float kQuarter = 0.25f;  // exact in binary, so times add up exactly

    // The names Panel, Child and Gauge must match the track paths in MakeController. The recorder
    // sits on the same object as the animator, which is how animation events get into the journal.
    // Begin comes last, when the whole tree stands.
    void SetUp() override {
        actor = &world.root().AddChild("Actor");
        actor->AddComponent<Recorder>(journal, "actor");
        animator = &actor->AddComponent<engine::Animator>(MakeController());
        child = &actor->AddChild("Panel").AddChild("Child");
        sprite = &child->AddComponent<engine::SpriteRenderer>();
        gauge = &actor->AddChild("Gauge").AddComponent<engine::Image>();
        world.Begin();
    }
    // Counts whole entries only, so the text must hold the recorder's name, the event and its
    // number, as in "actor.Half(1)".
    long Count(const std::string& entry) const {
        return std::count(journal.begin(), journal.end(), entry);
    }

    Journal journal;
    // These point into the world's tree and are set anew by SetUp for each test; the fixture does
    // not delete them.
    engine::GameObject* actor = nullptr;
    engine::GameObject* child = nullptr;
    engine::Animator* animator = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Image* gauge = nullptr;
};

TEST_F(AnimatorTest, FollowUpStateTakesTheLeftoverAndEventsFireOncePerPass) {
    animator->speed = 1.5f;  // 0.375 s of state time a frame
    // Three frames give 1.125 s of state time. Intro uses 1 s of it and Idle starts with the
    // remaining 0.125 s, a quarter of its length.
    Run(3, kQuarter);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f / 0.5f);
    EXPECT_EQ(Count("actor.Half(1)"), 1);

    const int moreFrames = 8;
    Run(moreFrames, kQuarter);
    const float idleTime = 0.125f + 0.375f * moreFrames;
    // Idle has run for 0.125 + 8 * 0.375 = 3.125 s, so (3.125 - 0.25) / 0.5 = 5.75 is cut to 5,
    // and the one at 0.25 s makes 6 ticks.
    const long ticks = static_cast<long>((idleTime - 0.25f) / 0.5f) + 1;  // at 0.25, 0.75, ...
    EXPECT_EQ(Count("actor.Tick(0)"), ticks);
    EXPECT_EQ(Count("actor.Half(1)"), 1);
}

TEST_F(AnimatorTest, FirstPassEventsOfALoopFireOncePerEntry) {
    Run(12, kQuarter);  // Intro, then four passes of the loop
    // Tick repeats with each pass, but Once stays at one until the state is entered again.
    EXPECT_EQ(Count("actor.Once(2)"), 1);
    EXPECT_GE(Count("actor.Tick(0)"), 4);
    animator->SetTrigger("Reset");  // back through Intro into the loop again
    Run(12, kQuarter);
    EXPECT_EQ(Count("actor.Once(2)"), 2);
}

TEST_F(AnimatorTest, TriggersWaitForTheirStateAndAnyStateTransitionsApplyEverywhere) {
    // Intro has no transition for Punch, so the trigger is neither used nor dropped there; it
    // waits until Idle can take it.
    animator->SetTrigger("Punch");
    Run(1, kQuarter);
    EXPECT_TRUE(animator->IsInState("Intro"));
    // Idle is entered at the end of this step, after triggers were looked at, so Punch has to wait
    // one more frame.
    Run(3, kQuarter);  // Intro ends exactly now
    EXPECT_TRUE(animator->IsInState("Idle"));
    Run(1, kQuarter);  // the kept trigger is taken before advancing
    EXPECT_TRUE(animator->IsInState("Hit"));
    Run(4, kQuarter);
    EXPECT_TRUE(animator->IsInState("Hit"));  // no follow-up: holds at its end
    EXPECT_GE(animator->normalizedTime(), 1.0f);

    animator->SetTrigger("Reset");
    Run(1, kQuarter);
    EXPECT_TRUE(animator->IsInState("Intro"));
    // The transition is taken first and the frame's 0.25 s then counts for Intro, hence a quarter
    // of its 1 s.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, SpeedZeroHoldsThePoseOfANormalizedStart) {
    animator->speed = 0;
    // The last argument is a fraction of the state's length. PositionX goes from 0 to 10 over
    // Intro, so 0.25 gives 2.5, and with speed 0 it stays there through all the frames, short of
    // the event at 0.5 s.
    animator->Play("Intro", 0, 0.25f);
    Run(3, kQuarter);
    EXPECT_FLOAT_EQ(actor->transform.localPosition.x, 2.5f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    EXPECT_EQ(Count("actor.Half(1)"), 0);
}

TEST_F(AnimatorTest, PlayTakesEffectInTheAnimationStepSoAFrameSeesOneState) {
    Run(1, kQuarter);
    animator->Play("Hit");
    EXPECT_TRUE(animator->IsInState("Intro"));
    animator->Play("Idle", 0, 0.5f);  // the last play of the frame wins
    // A frame of no length still runs the animation step: the pending play is carried out, but no
    // time is added to the 0.5 it asked for.
    Run(1, 0);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothing) {
    Run(1, kQuarter);
    animator->Play("Missing");
    EXPECT_TRUE(animator->IsInState("Intro"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    // Exactly one line, which starts with WARNING and names the state that was asked for.
    ASSERT_EQ(services.logLines.size(), 1u);
    EXPECT_EQ(services.logLines[0].rfind("WARNING", 0), 0u);
    EXPECT_NE(services.logLines[0].find("Missing"), std::string::npos);
}

TEST_F(AnimatorTest, ShowingTheObjectAgainStartsOverWithTriggersCleared) {
    Run(4, kQuarter);
    ASSERT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Punch");
    actor->SetActive(false);
    actor->SetActive(true);
    // The restart shows at once, without a frame in between.
    EXPECT_TRUE(animator->IsInState("Intro"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    // Intro ends with the fourth frame. Had Punch survived the hiding, the fifth would have led
    // from Idle to Hit, so still being in Idle shows that the trigger was cleared.
    Run(5, kQuarter);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AHeldPoseIsAppliedAgainEveryFrame) {
    animator->Play("Show");
    Run(6, kQuarter);
    // Six frames make 1.5 s, but Show has no follow-up, so its time stops at its end and the pose
    // of the last keys is held.
    ASSERT_FLOAT_EQ(animator->normalizedTime(), 1);
    actor->SetTint({1, 1, 1, 0.5f});
    sprite->sprite = engine::AssetName::Of("elsewhere");
    Run(1, kQuarter);
    EXPECT_FLOAT_EQ(actor->tint.a, 1);
    EXPECT_EQ(sprite->sprite.str(), "late");
}

// A pose that holds still is left standing from frame to frame; whoever changes a part it holds
// (a script, a switch, another animator earlier in the pass) sees it put back in the next pass.
TEST(AnimatorStandingPoseTest, APartChangedByAnyoneElseIsPutBackInTheNextPass) {
    // The text names the case in failure traces and also decides the final check, which looks for
    // "animator" in it; keep that word out of cases that do not play the mover.
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& held, engine::Animator& mover)> disturb;
    };
    const Case cases[] = {
        {"moved",
         [](engine::GameObject& held, engine::Animator&) {
             held.SetLocalPosition({9, 0, 0});
         }},
        {"scaled",
         [](engine::GameObject& held, engine::Animator&) {
             held.SetLocalScale({1, 1, 1});
         }},
        {"faded",
         [](engine::GameObject& held, engine::Animator&) {
             held.SetTint({1, 1, 1, 1});
         }},
        {"hidden",
         [](engine::GameObject& held, engine::Animator&) { held.GetChild(0).SetActive(false); }},
        {"moved by an animator before it",
         [](engine::GameObject&, engine::Animator& mover) { mover.Play("Slide"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a world of its own, so one disturbance cannot carry over into the next.
        Services services;
        engine::World world{services.Get(), 7};
        // The mover, on the parent, comes first in the pass; the held pose on the child after it.
        engine::GameObject& parent = world.root().AddChild("Parent");
        // Rest has no tracks and does not loop, so the mover writes nothing until a case plays
        // Slide, which then writes the same PositionX that the held pose owns.
        auto& mover = parent.AddComponent<engine::Animator>(
            std::make_shared<engine::AnimationController>(engine::AnimationController{
                {AnimationState{"Rest", 1, false, "", {}, {}},
                 AnimationState{"Slide",
                                1,
                                true,
                                "",
                                {{"Held", TrackProperty::PositionX, {{0, 0}, {1, 8}}, {}}},
                                {}}},
                {}}));
        engine::GameObject& held = parent.AddChild("Held");
        // Starts hidden, so only the Active track of the pose can have shown it.
        held.AddChild("Part").SetActive(false);
        held.AddComponent<engine::Animator>(
            std::make_shared<engine::AnimationController>(engine::AnimationController{
                {AnimationState{"Hold",
                                1,
                                false,
                                "",
                                {{"", TrackProperty::PositionX, {{0, 3}}, {}},
                                 {"", TrackProperty::ScaleUniform, {{0, 2}}, {}},
                                 {"", TrackProperty::Alpha, {{0, 0.5f}}, {}},
                                 {"Part", TrackProperty::Active, {{0, 1}}, {}}},
                                {}}},
                {}}));
        world.Begin();
        // 1.5 s takes both animators past the end of their 1 s states, so the pose is already
        // standing still when it is disturbed.
        for (int i = 0; i < 6; ++i) {
            world.Step(0.25f);
        }
        c.disturb(held, mover);
        // One frame would do for a single change, but Slide writes a new x in each pass. In
        // quarter steps it gives multiples of 2, never the 3 expected here.
        for (int frame = 0; frame < 3; ++frame) {
            world.Step(0.25f);
            EXPECT_EQ(held.transform.localPosition.x, 3) << "frame " << frame;
            EXPECT_EQ(held.transform.localScale.x, 2) << "frame " << frame;
            EXPECT_EQ(held.tint.a, 0.5f) << "frame " << frame;
            EXPECT_TRUE(held.GetChild(0).activeSelf()) << "frame " << frame;
        }
        // The mover, played while it rested at its end, slides on.
        EXPECT_EQ(mover.IsInState("Slide"),
                  std::string_view(c.what).find("animator") != std::string_view::npos);
    }
}

// Where a long track is sampled: keys with equal times and times that jump back and forth, so
// the segment is found afresh as well as kept from the frame before.
class AnimatorSamplingTest : public WorldTest {};

TEST_F(AnimatorSamplingTest, ALongTrackIsSampledBetweenTheRightKeys) {
    const std::vector<engine::Keyframe> keys{{0, 3},    {1, -2},   {1, 7},  {2, 7},    {3.5f, 1},
                                             {3.5f, 9}, {3.5f, 4}, {5, -6}, {8, 0.5f}, {10, 2}};
    auto controller = std::make_shared<engine::AnimationController>();
    AnimationState pose{"Pose", 10, false, "", {}, {}};
    pose.tracks.push_back({"", TrackProperty::PositionY, keys, {}});
    // Two more on the same times: one blended, one held from key to key.
    std::vector<engine::Keyframe> along = keys;
    std::vector<engine::Keyframe> switches = keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The same times with other values: at 3.5 s the y track gives 4 and this one 9, so a
        // mix-up between tracks that share a segment shows.
        along[i].value = 2 * keys[i].value + 1;
        switches[i].value = i % 2 == 0 ? 1.0f : 0.0f;
    }
    pose.tracks.push_back({"", TrackProperty::PositionX, along, {}});
    pose.tracks.push_back({"Switched", TrackProperty::Active, switches, {}});
    // A single key holds for all times, before its own 4 s as well as after.
    pose.tracks.push_back({"", TrackProperty::Alpha, {{4, 0.25f}}, {}});
    controller->states = {pose};
    engine::GameObject& posed = world.root().AddChild("Posed");
    engine::GameObject& switched = posed.AddChild("Switched");
    auto& posing = posed.AddComponent<engine::Animator>(controller);
    // With speed 0 the time comes from Play alone.
    posing.speed = 0;
    world.Begin();
    // What `track` gives at `time`: the first key later than it and the one before, blended
    // unless held.
    auto expected = [](const std::vector<engine::Keyframe>& track, float time, bool held) {
        if (time <= track.front().time) {
            return track.front().value;
        }
        for (std::size_t i = 1; i < track.size(); ++i) {
            // The strict comparison steps over keys at exactly this time, so the last of several
            // equal ones counts: 3.5 s gives 4, not 1 or 9. It also keeps the span above zero,
            // since the key before is never later than the time.
            if (time < track[i].time) {
                const float span = track[i].time - track[i - 1].time;
                return held ? track[i - 1].value
                            : engine::Lerp(track[i - 1].value, track[i].value,
                                           (time - track[i - 1].time) / span);
            }
        }
        return track.back().value;
    };
    // Neighbours such as 1.5 and 1.75 stay within one segment, while 10 to 0.25 jumps back across
    // the whole track.
    for (const float time : {0.0f, 0.5f, 1.0f, 1.5f, 1.75f, 3.5f, 3.4f, 4.0f, 9.9f, 10.0f, 0.25f,
                             6.5f, 7.0f, 2.0f, 3.5f, 0.0f}) {
        posing.Play("Pose", 0, time / 10);
        Run(1, 0);
        // Repeats the trip through a fraction of the 10 s state, so that the reference is taken at
        // the same rounded time; the comparisons below are exact.
        const float at = time / 10 * 10;
        EXPECT_EQ(posed.transform.localPosition.y, expected(keys, at, false)) << "at " << time;
        EXPECT_EQ(posed.transform.localPosition.x, expected(along, at, false)) << "at " << time;
        EXPECT_EQ(switched.activeSelf(), expected(switches, at, true) >= 0.5f) << "at " << time;
        EXPECT_EQ(posed.tint.a, 0.25f) << "at " << time;
    }
}

// Runs an action when an animation event reaches its object.
class OnEvent : public engine::Component {
  public:
    std::function<void()> action;
    void OnAnimationEvent(std::string_view, int) override {
        // An empty std::function throws when called, and a test may leave the action unset or
        // clear it.
        if (action) {
            action();
        }
    }
};

// A loop of a second that moves its object along x by its time, with an event half-way.
engine::AnimationControllerPtr Running(bool withEvent) {
    auto controller = std::make_shared<engine::AnimationController>();
    AnimationState run{"Run", 1, true, "", {}, {}};
    run.tracks.push_back({"", TrackProperty::PositionX, {{0, 0}, {1, 1}}, {}});
    if (withEvent) {
        run.events.push_back({0.5f, "Switch", 0});
    }
    controller->states = {run};
    return controller;
}

class AnimatorPassTest : public WorldTest {
  protected:
    static constexpr float kQuarter = 0.25f;
    // The track only gives values from 0 to 1, so -1 proves that no animator has written the
    // position.
    static constexpr float kUnmoved = -1;

    // Animators join in the order of these calls, and the pass order the tests rely on follows
    // from it.
    engine::GameObject& Runner(const char* name, bool withEvent = false) {
        engine::GameObject& object = world.root().AddChild(name);
        object.AddComponent<engine::Animator>(Running(withEvent));
        return object;
    }
};

// The pass goes through the animators in the order they came: one an event switches on moves
// in the same pass when the pass has not reached it yet, an earlier one and a new one from the
// next frame on.
TEST_F(AnimatorPassTest, AnAnimatorSwitchedOnByAnEventMovesInThisPassOnlyWhenNotPassedYet) {
    engine::GameObject& first = Runner("First");
    engine::GameObject& second = Runner("Second", true);
    engine::GameObject& third = Runner("Third");
    auto& onEvent = second.AddComponent<OnEvent>();
    world.Begin();
    first.SetActive(false);
    third.SetActive(false);
    first.SetLocalPosition({kUnmoved, 0, 0});
    third.SetLocalPosition({kUnmoved, 0, 0});
    engine::GameObject* made = nullptr;
    onEvent.action = [&] {
        first.SetActive(true);
        third.SetActive(true);
        made = &world.Instantiate(
            [](engine::GameObject& parent) -> engine::GameObject& {
                engine::GameObject& object = parent.AddChild("Made");
                object.SetLocalPosition({kUnmoved, 0, 0});
                object.AddComponent<engine::Animator>(Running(false));
                return object;
            },
            world.root());
    };
    Run(2, kQuarter);  // the event fires in the second frame
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(first.transform.localPosition.x, kUnmoved);
    // Third starts its state over when switched on and still gets this frame's quarter; First,
    // already passed, has to wait.
    EXPECT_EQ(third.transform.localPosition.x, kQuarter);
    EXPECT_EQ(made->transform.localPosition.x, kUnmoved);
    EXPECT_EQ(second.transform.localPosition.x, 2 * kQuarter);
    onEvent.action = nullptr;
    Run(1, kQuarter);
    EXPECT_EQ(first.transform.localPosition.x, kQuarter);
    EXPECT_EQ(third.transform.localPosition.x, 2 * kQuarter);
    EXPECT_EQ(made->transform.localPosition.x, kQuarter);
}

// Hidden by an event: the later one stops before the pass reaches it; the animator whose event
// it was and those after it keep their places in the pass.
TEST_F(AnimatorPassTest, AnAnimatorHiddenByAnEventDoesNotMoveAndTheRestStillDo) {
    engine::GameObject& first = Runner("First");
    engine::GameObject& second = Runner("Second", true);
    engine::GameObject& third = Runner("Third");
    engine::GameObject& fourth = Runner("Fourth");
    second.AddComponent<OnEvent>().action = [&] {
        first.SetActive(false);
        second.SetActive(false);
        third.SetActive(false);
    };
    world.Begin();
    Run(2, kQuarter);
    EXPECT_EQ(first.transform.localPosition.x, 2 * kQuarter);
    // Only the first frame moved it. Second fired its event at 0.5 s, before the pass came to
    // Third.
    EXPECT_EQ(third.transform.localPosition.x, kQuarter);
    EXPECT_EQ(fourth.transform.localPosition.x, 2 * kQuarter);
}

class AnimatorTrackTest : public AnimatorTest, public ::testing::WithParamInterface<float> {};

TEST_P(AnimatorTrackTest, TracksDriveTheirBoundObjects) {
    // At 0.25 the child is switched off, yet its sprite must still read "early": tracks write to
    // hidden objects too.
    const float t = GetParam();
    animator->speed = 0;
    animator->Play("Show", 0, t);
    Run(1, kQuarter);
    EXPECT_FLOAT_EQ(actor->tint.a, t);
    EXPECT_EQ(child->activeSelf(), t >= 0.5f);
    EXPECT_EQ(sprite->sprite.str(), t >= 0.5f ? "late" : "early");
    EXPECT_FLOAT_EQ(gauge->fillAmount, 1 - t);
}

// One time on either side of the switch at 0.5.
INSTANTIATE_TEST_SUITE_P(Times, AnimatorTrackTest, ::testing::Values(0.25f, 0.75f));

}  // namespace
}  // namespace enginetest
