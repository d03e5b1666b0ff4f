#include <gtest/gtest.h>

#include "Engine/Animator.h"
#include "Engine/Component.h"
#include "EngineFixture.h"
#include "support/AllocationCounter.h"

namespace enginetest {
namespace {

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;

// Sets a flag when the routine's frame is destroyed, proving its locals were cleaned up.
struct FrameGuard {
    bool& destroyed;
    ~FrameGuard() { destroyed = true; }
};

class Host : public engine::Component {
  public:
    Routine CountFrames(int& count) {
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    }
    Routine Guarded(int& count, bool& destroyed) {
        FrameGuard guard{destroyed};
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    }
    Routine WaitThenRecordFrame(float seconds, std::uint64_t& frame) {
        co_await Seconds{seconds};
        frame = world().time.frameCount;
    }
    Routine StartOtherOnSecondResume(int& otherCount) {
        co_await NextFrame{};
        StartCoroutine(CountFrames(otherCount));
    }
    Routine HideOwnObject(bool& destroyed, bool& ranOn) {
        FrameGuard guard{destroyed};
        co_await NextFrame{};
        gameObject().SetActive(false);
        ranOn = true;  // the code goes on until the next suspension
        co_await NextFrame{};
        ranOn = false;
    }
    Routine StopAllIncludingSelf(bool& destroyed) {
        FrameGuard guard{destroyed};
        co_await NextFrame{};
        StopAllCoroutines();
        co_await NextFrame{};
    }
    Routine Finish() { co_return; }
    // Records the frame it went on in (0 when it never suspended), then counts on.
    Routine WaitForFlag(const bool& flag, std::uint64_t& frame, int& passed) {
        const std::uint64_t started = world().time.frameCount;
        co_await engine::Until{[&flag] { return flag; }};
        frame = world().time.frameCount == started ? 0 : world().time.frameCount;
        ++passed;
    }
    Routine WaitForState(const engine::Animator& animator, std::uint64_t& frame) {
        co_await engine::UntilInState(animator, "Shut");
        frame = world().time.frameCount;
    }
};

// Raises `flag` in its Update of frame `raiseIn` and lowers it in the Update of `lowerIn`.
class FlagRaiser : public engine::Component {
  public:
    bool flag = false;
    std::uint64_t raiseIn = 0;
    std::uint64_t lowerIn = 0;
    void Update() override {
        const std::uint64_t frame = world().time.frameCount;
        if (frame == raiseIn) {
            flag = true;
        }
        if (frame == lowerIn) {
            flag = false;
        }
    }
};

class RoutineTest : public WorldTest {
  protected:
    void SetUp() override {
        parent = &world.root().AddChild("Parent");
        host = &parent->AddChild("Host").AddComponent<Host>();
        world.Begin();
    }
    engine::GameObject* parent = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, FirstPartRunsAtOnceThenOncePerFrame) {
    int count = 0;
    host->StartCoroutine(host->CountFrames(count));
    EXPECT_EQ(count, 1);
    Run(3);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, RoutineStartedDuringAFrameWaitsForTheNextFrame) {
    int started = 0;
    host->StartCoroutine(host->StartOtherOnSecondResume(started));
    Run(1);  // resumes in step 4 and starts the other one, whose first part runs at once
    EXPECT_EQ(started, 1);
    Run(1);
    EXPECT_EQ(started, 2);
}

struct WaitCase {
    float seconds;
    std::uint64_t expectedFrame;  // at 1/60 s a frame, from world time 0
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.seconds << " s";
}

class SecondsTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SecondsTest, ResumesInTheFirstFrameThatReachesTheWakeTime) {
    std::uint64_t frame = 0;
    host->StartCoroutine(host->WaitThenRecordFrame(GetParam().seconds, frame));
    Run(40);
    EXPECT_EQ(frame, GetParam().expectedFrame);
}

// Frame n ends at n x 1/60 s; the wait ends in the first frame at or past it.
INSTANTIATE_TEST_SUITE_P(Waits, SecondsTest,
                         ::testing::Values(WaitCase{0.0f, 1}, WaitCase{1.0f / 60.0f, 1},
                                           WaitCase{0.02f, 2}, WaitCase{0.1f, 6},
                                           WaitCase{0.5f, 30}));

struct StopCase {
    const char* name;
    void (*act)(engine::GameObject& parent, Host& host);
    bool keepsRunning;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class StopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, RoutineStopsForGoodWhenItsObjectLeavesTheHierarchy) {
    int count = 0;
    bool destroyed = false;
    host->StartCoroutine(host->Guarded(count, destroyed));
    GetParam().act(*parent, *host);
    Run(2);
    host->SetEnabled(true);
    parent->SetActive(true);
    host->gameObject().SetActive(true);
    Run(2);
    EXPECT_EQ(destroyed, !GetParam().keepsRunning);
    EXPECT_EQ(count, GetParam().keepsRunning ? 5 : 1);
    host->StopAllCoroutines();  // before the flags it points at go away
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StopTest,
    ::testing::Values(
        StopCase{"OwnObjectHidden",
                 [](engine::GameObject&, Host& h) { h.gameObject().SetActive(false); }, false},
        StopCase{"AncestorHidden", [](engine::GameObject& p, Host&) { p.SetActive(false); }, false},
        StopCase{"ComponentDisabled", [](engine::GameObject&, Host& h) { h.SetEnabled(false); },
                 true},
        StopCase{"StoppedByOwner", [](engine::GameObject&, Host& h) { h.StopAllCoroutines(); },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, RoutineMayHideItsOwnObject) {
    bool destroyed = false;
    bool ranOn = false;
    host->StartCoroutine(host->HideOwnObject(destroyed, ranOn));
    Run(3);
    EXPECT_TRUE(ranOn);
    EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndItsSiblings) {
    int count = 0;
    bool siblingDestroyed = false;
    bool selfDestroyed = false;
    host->StartCoroutine(host->Guarded(count, siblingDestroyed));
    host->StartCoroutine(host->StopAllIncludingSelf(selfDestroyed));
    Run(3);
    EXPECT_TRUE(siblingDestroyed);
    EXPECT_TRUE(selfDestroyed);
    EXPECT_EQ(count, 2);  // the sibling ran in frame 1 before the stopper
}

TEST_F(RoutineTest, StopCoroutineStopsOnlyTheOneNamed) {
    int first = 0;
    int second = 0;
    const engine::RoutineId id = host->StartCoroutine(host->CountFrames(first));
    host->StartCoroutine(host->CountFrames(second));
    host->StopCoroutine(id);
    Run(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
    int count = 0;
    bool destroyed = false;
    host->StartCoroutine(host->Guarded(count, destroyed));
    world.Destroy(*parent);
    EXPECT_TRUE(destroyed);
    Run(2);
    EXPECT_EQ(count, 1);
}

TEST_F(RoutineTest, StartOnAHiddenObjectIsRefusedAndLogged) {
    parent->SetActive(false);
    int count = 0;
    const engine::RoutineId id = host->StartCoroutine(host->CountFrames(count));
    Run(1);
    EXPECT_FALSE(id);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(services.logLines.size(), 1u);
    EXPECT_NE(services.logLines[0].find("WARNING"), std::string::npos);
}

TEST_F(RoutineTest, UntilGoesOnAtOnceWhenThePredicateAlreadyHolds) {
    const bool flag = true;
    std::uint64_t frame = 99;
    int passed = 0;
    host->StartCoroutine(host->WaitForFlag(flag, frame, passed));
    EXPECT_EQ(passed, 1);  // inside StartCoroutine, without a suspension
    EXPECT_EQ(frame, 0u);
}

struct UntilCase {
    const char* name;
    std::uint64_t raiseIn;        // the Update of this frame raises the flag
    std::uint64_t lowerIn;        // and this one lowers it again (0: never)
    std::uint64_t expectedFrame;  // 0: the routine is still waiting after 10 frames
};

void PrintTo(const UntilCase& c, std::ostream* out) {
    *out << c.name;
}

// A host beside a flag raiser and a door with two states, all awake before the first frame.
class WaitTest : public WorldTest {
  protected:
    void SetUp() override {
        host = &world.root().AddChild("Host").AddComponent<Host>();
        raiser = &world.root().AddChild("Raiser").AddComponent<FlagRaiser>();
        auto controller = std::make_shared<engine::AnimationController>();
        controller->states = {{"Open", 1, false, "", {}, {}}, {"Shut", 1, false, "", {}, {}}};
        door = &world.root().AddChild("Door").AddComponent<engine::Animator>(controller);
        world.Begin();
    }
    Host* host = nullptr;
    FlagRaiser* raiser = nullptr;
    engine::Animator* door = nullptr;
};

class UntilTest : public WaitTest, public ::testing::WithParamInterface<UntilCase> {};

// The predicate is asked in the routines' step of each frame, which comes after every Update.
TEST_P(UntilTest, ResumesInTheFirstFrameWhoseRoutineStepSeesThePredicateHold) {
    raiser->raiseIn = GetParam().raiseIn;
    raiser->lowerIn = GetParam().lowerIn;
    std::uint64_t frame = 0;
    int passed = 0;
    host->StartCoroutine(host->WaitForFlag(raiser->flag, frame, passed));
    Run(10);
    EXPECT_EQ(frame, GetParam().expectedFrame);
    EXPECT_EQ(passed, GetParam().expectedFrame == 0 ? 0 : 1);
    host->StopAllCoroutines();
}

INSTANTIATE_TEST_SUITE_P(Frames, UntilTest,
                         ::testing::Values(UntilCase{"RaisedInFrame4", 4, 0, 4},
                                           UntilCase{"RaisedAndLoweredInFrame5", 5, 5, 0},
                                           UntilCase{"RaisedInFrame3LoweredInFrame6", 3, 6, 3},
                                           UntilCase{"NeverRaised", 99, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Play takes effect in the frame's animation step, after the routines: a routine waiting for a
// state sees it in the frame after the one that played it.
TEST_F(WaitTest, UntilInStateSeesAPlayedStateInTheNextFrame) {
    Run(1);
    std::uint64_t frame = 0;
    host->StartCoroutine(host->WaitForState(*door, frame));
    Run(2);
    EXPECT_EQ(frame, 0u);
    door->Play("Shut");  // between frames 3 and 4: the animation step of frame 4 applies it
    Run(3);
    EXPECT_EQ(frame, 5u);
}

TEST_F(RoutineTest, WaitingUntilAllocatesNothing) {
    bool flag = false;
    std::uint64_t frame = 0;
    int passed = 0;
    host->StartCoroutine(host->WaitForFlag(flag, frame, passed));
    Run(1);
    testsupport::AllocationScope allocations;
    Run(30);
    flag = true;
    Run(1);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(passed, 1);
}

TEST_F(RoutineTest, RestartingRoutinesReusesTheirFrames) {
    int count = 0;
    bool destroyed = false;
    host->StartCoroutine(host->Guarded(count, destroyed));  // grows the pool to two frames
    host->StartCoroutine(host->Finish());
    host->StopAllCoroutines();
    testsupport::AllocationScope allocations;
    for (int i = 0; i < 100; ++i) {
        host->StartCoroutine(host->Guarded(count, destroyed));
        host->StartCoroutine(host->Finish());
        world.Step(kFrame);
        host->StopAllCoroutines();
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(count, 201);
}

}  // namespace
}  // namespace enginetest
