// The screen shake: its presets, how the power grows and fades frame by frame, the targets back
// exactly where they rest, and which moments of the match start which preset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "GameRun.h"
#include "Scripts/Logic/Shake.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using game::ResultState;
using game::Shake;
using Movement = game::Shake::Movement;

// A binary fraction, so the shake's clock counts down without rounding.
constexpr float kFrame = 1.0f / 64;

GameRunOptions ExactFrames() {
    GameRunOptions options;
    options.frameSeconds = kFrame;
    return options;
}

Shake& ShakeOf(GameRun& run) {
    return *run.core().gameObject().GetComponent<Shake>();
}

std::vector<engine::Vector3> LocalPositions(const Shake& shake) {
    std::vector<engine::Vector3> positions;
    for (const engine::GameObject* target : shake.target) {
        positions.push_back(target->transform.localPosition);
    }
    return positions;
}

float Distance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// A round under way that nothing ends or shakes by itself: the opponent does not pull.
void QuietRound(GameRun& run) {
    run.ToPlaying();
    run.core()._enemy.Power = 0;
    ASSERT_FALSE(ShakeOf(run).playing);
    ASSERT_FALSE(ShakeOf(run).target.empty());
}

// One frame of a running shake: the fields before and after it, and how far the farthest target
// strayed from its rest.
struct Frame {
    float timeBefore, powerBefore, timeAfter, powerAfter, farthest;
    bool playingAfter;
};

std::vector<Frame> RunToTheEnd(GameRun& run, const std::vector<engine::Vector3>& rest) {
    Shake& shake = ShakeOf(run);
    std::vector<Frame> frames;
    while (shake.playing && frames.size() < 1000) {
        Frame frame{shake.shakeTime, shake.shakePower, 0, 0, 0, false};
        run.Run("frames 1");
        for (std::size_t i = 0; i < rest.size(); ++i) {
            frame.farthest = std::max(frame.farthest,
                                      Distance(shake.target[i]->transform.localPosition, rest[i]));
        }
        frame.timeAfter = shake.shakeTime;
        frame.powerAfter = shake.shakePower;
        frame.playingAfter = shake.playing;
        frames.push_back(frame);
    }
    return frames;
}

void ExpectAtRest(const Shake& shake, const std::vector<engine::Vector3>& rest) {
    ASSERT_EQ(shake.target.size(), rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        SCOPED_TRACE(shake.target[i]->name());
        const engine::Vector3 now = shake.target[i]->transform.localPosition;
        EXPECT_EQ(now.x, rest[i].x);
        EXPECT_EQ(now.y, rest[i].y);
        EXPECT_EQ(now.z, rest[i].z);
    }
}

struct Preset {
    const char* name;
    void (Shake::*start)();
    Movement movement;
    float time;
    float power;
    float addPower;  // what the preset leaves in shakeAddPower, which was 0.5 before it
    int mainFrames;  // frames until the time has run out: time / kFrame, rounded up
    // Frames after the time is up until the shake is idle: Constant stops in the next frame;
    // ShakeLong's peak of 128 x 0.001 fades by 0.004 a frame, in 32 frames or, as the float sum
    // of the swell lands a hair above 0.128, in 33.
    int fadeFramesMin, fadeFramesMax;
};

void PrintTo(const Preset& p, std::ostream* out) {
    *out << p.name;
}

class ShakePreset : public testing::TestWithParam<Preset> {};

TEST_P(ShakePreset, GrowsAndFadesPerFrameAndLeavesEveryTargetExactlyAtRest) {
    const Preset& p = GetParam();
    GameRun run(ExactFrames());
    QuietRound(run);
    Shake& shake = ShakeOf(run);
    const std::vector<engine::Vector3> rest = LocalPositions(shake);
    shake.shakeAddPower = 0.5f;

    (shake.*p.start)();
    // A preset moves nothing by itself.
    ExpectAtRest(shake, rest);
    EXPECT_TRUE(shake.playing);
    EXPECT_EQ(shake.movement, p.movement);
    EXPECT_EQ(shake.shakeTime, p.time);
    EXPECT_EQ(shake.shakePower, p.power);
    EXPECT_EQ(shake.shakeAddPower, p.addPower);

    const std::vector<Frame> frames = RunToTheEnd(run, rest);
    ASSERT_FALSE(shake.playing);
    const int mainFrames = static_cast<int>(std::count_if(
        frames.begin(), frames.end(), [](const Frame& f) { return f.timeBefore > 0; }));
    EXPECT_EQ(mainFrames, p.mainFrames);
    const int fadeFrames = static_cast<int>(frames.size()) - mainFrames;
    EXPECT_GE(fadeFrames, p.fadeFramesMin);
    EXPECT_LE(fadeFrames, p.fadeFramesMax);

    float strayed = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const Frame& f = frames[i];
        // Every target stays inside the ball of this frame's power around its rest.
        EXPECT_LE(f.farthest, f.powerBefore + 1e-6f);
        if (f.powerBefore > 0) {
            strayed = std::max(strayed, f.farthest / f.powerBefore);
        }
        if (f.timeBefore > 0) {
            EXPECT_EQ(f.timeAfter, f.timeBefore - kFrame);
            const float growth = p.movement == Movement::Accel ? 0.001f : 0;
            EXPECT_NEAR(f.powerAfter - f.powerBefore, growth, 1e-7);
        } else if (f.playingAfter) {
            EXPECT_EQ(f.timeAfter, -1);
            EXPECT_NEAR(f.powerBefore - f.powerAfter, 0.004f, 1e-6);
        }
    }
    // The targets really jolted: some strayed farther than half the power.
    EXPECT_GT(strayed, 0.5f);
    if (p.movement == Movement::Accel) {
        EXPECT_NEAR(frames[static_cast<std::size_t>(p.mainFrames) - 1].powerAfter, 0.128f, 1e-5);
    }
    EXPECT_EQ(shake.shakePower, 0);
    EXPECT_EQ(shake.shakeTime, -1);
    ExpectAtRest(shake, rest);
    // Idle, nothing moves any more.
    run.Run("frames 10");
    ExpectAtRest(shake, rest);
}

INSTANTIATE_TEST_SUITE_P(Presets, ShakePreset,
                         testing::Values(Preset{"ShakeSmall", &Shake::ShakeSmall,
                                                Movement::Constant, 0.2f, 0.05f, 0.5f, 13, 1, 1},
                                         Preset{"ShakeBig", &Shake::ShakeBig, Movement::Constant,
                                                0.3f, 0.3f, 0.5f, 20, 1, 1},
                                         Preset{"ShakeLong", &Shake::ShakeLong, Movement::Accel, 2,
                                                0, 0.001f, 128, 32, 33}),
                         testsupport::CaseName{});

TEST(Shake, ABigJoltEndsALongTremorForGood) {
    GameRun run(ExactFrames());
    QuietRound(run);
    Shake& shake = ShakeOf(run);
    const std::vector<engine::Vector3> rest = LocalPositions(shake);
    shake.ShakeLong();
    run.Run("frames 60");
    ASSERT_TRUE(shake.playing);

    shake.ShakeBig();
    const std::vector<Frame> frames = RunToTheEnd(run, rest);
    // 0.3 s of jolts and the stop, with the big power throughout; the tremor does not come back.
    EXPECT_EQ(frames.size(), 21u);
    for (const Frame& f : frames) {
        EXPECT_EQ(f.powerBefore, 0.3f);
    }
    run.Run("frames 200");
    EXPECT_FALSE(shake.playing);
    ExpectAtRest(shake, rest);
}

TEST(Shake, ALongTremorStartedDuringASmallJoltSwellsFromNothing) {
    GameRun run(ExactFrames());
    QuietRound(run);
    Shake& shake = ShakeOf(run);
    const std::vector<engine::Vector3> rest = LocalPositions(shake);
    shake.ShakeSmall();
    run.Run("frames 5");
    shake.ShakeLong();
    EXPECT_EQ(shake.shakePower, 0);
    run.Run("frames 1");
    EXPECT_NEAR(shake.shakePower, 0.001f, 1e-7);
    RunToTheEnd(run, rest);
    // The rests are those recorded at the start, not where the first jolt left the targets.
    ExpectAtRest(shake, rest);
}

TEST(Shake, HidingTheTargetsOrTheShakeMidwayStillEndsAtRest) {
    GameRun run(ExactFrames());
    QuietRound(run);
    Shake& shake = ShakeOf(run);
    const std::vector<engine::Vector3> rest = LocalPositions(shake);

    shake.ShakeBig();
    run.Run("frames 3");
    for (engine::GameObject* target : shake.target) {
        target->SetActive(false);
    }
    RunToTheEnd(run, rest);
    ExpectAtRest(shake, rest);
    for (engine::GameObject* target : shake.target) {
        target->SetActive(true);
    }

    shake.ShakeBig();
    run.Run("frames 3");
    shake.SetEnabled(false);
    ExpectAtRest(shake, rest);
    run.Run("frames 30");
    ExpectAtRest(shake, rest);
    // Switched on again it runs out its time and stops at rest.
    shake.SetEnabled(true);
    ASSERT_TRUE(shake.playing);
    RunToTheEnd(run, rest);
    ExpectAtRest(shake, rest);
}

// What the match starts, seen in the frame it starts it.
struct Moment {
    const char* name;
    const char* unlocked;  // the highest mode reached, which the lobby opens on
    bool endless2;         // the moment is the set-up of Endless round 2, else a round's end
    ResultState result;
    bool shakes;
    Movement movement;
    float time;
    float power;
};

void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.name;
}

class ShakeMoment : public testing::TestWithParam<Moment> {};

TEST_P(ShakeMoment, StartsTheRightPreset) {
    const Moment& m = GetParam();
    GameRun run(ExactFrames());
    run.Run(std::string("set UnlockedMode ") + m.unlocked);
    QuietRound(run);
    if (m.endless2) {
        run.EndRound(ResultState::Win);
        // The win's jolt is over by the time the result offers its buttons.
        ASSERT_FALSE(ShakeOf(run).playing);
        run.Run("call ButtonProceedRound\nuntil Ready 5");
    } else {
        run.core().winningRate = m.result == ResultState::Win ? 2.0f : -1.0f;
        if (m.result == ResultState::TimeOut) {
            run.core().winningRate = 0.5f;
            run.core().gameTime = run.core().maxGameTime;
        }
        run.Run("until Result 1");
        ASSERT_EQ(run.core().resultState, m.result);
    }
    const Shake& shake = ShakeOf(run);
    ASSERT_EQ(shake.playing, m.shakes);
    if (!m.shakes) {
        return;
    }
    EXPECT_EQ(shake.movement, m.movement);
    // The shake may have run its first frame already in the frame that started it.
    EXPECT_LE(shake.shakeTime, m.time);
    EXPECT_GE(shake.shakeTime, m.time - kFrame);
    EXPECT_NEAR(shake.shakePower, m.power, 0.0011f);
}

constexpr auto kConstant = Movement::Constant;
constexpr auto kAccel = Movement::Accel;

INSTANTIATE_TEST_SUITE_P(
    Match, ShakeMoment,
    testing::Values(
        Moment{"EasyWin", "1", false, ResultState::Win, true, kConstant, 0.2f, 0.05f},
        Moment{"EasyLoss", "1", false, ResultState::Lose, true, kConstant, 0.2f, 0.05f},
        Moment{"EasyTimeOutShakesNothing", "1", false, ResultState::TimeOut, false, kConstant, 0,
               0},
        Moment{"EndlessWin", "4", false, ResultState::Win, true, kConstant, 0.2f, 0.05f},
        Moment{"EndlessLoss", "4", false, ResultState::Lose, true, kConstant, 0.2f, 0.05f},
        Moment{"EndlessRoundTwoPowersUp", "4", true, ResultState::Win, true, kAccel, 2, 0}),
    testsupport::CaseName{});

TEST(Shake, EndlessRoundOneSetsUpWithoutATremor) {
    GameRun run(ExactFrames());
    run.Run("set UnlockedMode 4");
    run.ToLobby();
    run.Run("call ButtonStartGame\nuntil Ready 5");
    EXPECT_FALSE(ShakeOf(run).playing);
}

}  // namespace
}  // namespace gametest
