// The duel: taps, the step's sub-steps in order, the opponent's strength, crowd and hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "GameRun.h"
#include "Scripts/Logic/DevMode.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using game::GameState;
using game::ResultState;
using Strings = std::vector<std::string>;

// One fixed step per frame, so every frame is exactly one duel step.
constexpr float kStep = 0.02f;

// With these options a script's "frames 1" is one duel step and "seconds 1" is fifty. The defaults
// give a touch device with developer mode off.
GameRunOptions OneStepFrames(driver::InputKind input = driver::InputKind::Touch,
                             bool developerMode = false) {
    GameRunOptions options;
    options.frameSeconds = kStep;
    options.input = input;
    options.developerMode = developerMode;
    return options;
}

// A round under way against an opponent who does not pull, so only taps move the arms.
void PlayAgainstAStatue(GameRun& run) {
    run.ToPlaying();
    // Each step takes Power times the strength rolled from the rate, so zero keeps the rate still
    // whatever is rolled.
    run.core()._enemy.Power = 0;
    // Clears the log of the way here, so states taken later belong to the duel alone.
    run.TakeLines();
}

struct Taps {
    const char* name;
    driver::InputKind input;
    bool developerMode;
    const char* script;
    float rate;  // winningRate after the script
};

void PrintTo(const Taps& c, std::ostream* out) {
    *out << c.name;
}

class Tapping : public testing::TestWithParam<Taps> {};

// The rate starts at 0.5 and each counted tap adds 0.01, so three taps end at 0.53. The script
// itself is the only thing that moves it.
TEST_P(Tapping, PushesOncePerNewFirstTouch) {
    const Taps& t = GetParam();
    GameRun run(OneStepFrames(t.input, t.developerMode));
    PlayAgainstAStatue(run);
    // The strip cases depend on this switch, so a run that did not take the option over must stop
    // here.
    ASSERT_EQ(game::DevMode::instance->isDevMode, t.developerMode);
    run.Run(t.script);
    // Adding 0.01 again and again in floats drifts a little, hence the tolerance.
    EXPECT_NEAR(run.core().winningRate, t.rate, 1e-5);
}

constexpr auto kTouch = driver::InputKind::Touch;
constexpr auto kMouse = driver::InputKind::Mouse;

// While the first finger rests, the taps of a second one add nothing: the touch counts once and
// the rate is 0.51. After a lift the next tap counts again, giving 0.52. The last case taps a
// corner that would end the round in developer mode, and here it is an ordinary push to 0.51.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Tapping,
    testing::Values(
        Taps{"OneTap", kTouch, false, "tap 540 960", 0.51f},
        Taps{"ThreeTaps", kTouch, false, "tap 540 960\ntap 500 900\ntap 540 960", 0.53f},
        Taps{"RestingFirstFingerBlocksOthers", kTouch, false,
             "touch 540 960\ntap 300 900\ntap 300 900\nframes 3\nlift", 0.51f},
        Taps{"TapsCountAgainAfterTheLift", kTouch, false, "touch 540 960\nlift\ntap 540 960",
             0.52f},
        Taps{"TapsAtARate", kTouch, false, "taps 10 1", 0.60f},
        Taps{"MouseWithoutTouchScreen", kMouse, false, "click 540 960\nclick 100 100", 0.52f},
        Taps{"MouseOnTouchScreenIgnored", kTouch, false, "click 540 960", 0.50f},
        // A script's tap is the device's own: the window's mouse takes it as a click.
        Taps{"TapOnAPointerOnlyDevice", kMouse, false, "tap 540 960\ntap 100 100", 0.52f},
        Taps{"StripWithoutDeveloperMode", kTouch, false, "tap 20 20", 0.51f}),
    testsupport::CaseName{});

TEST(Tapping, TwoFingersLandingTogetherCountOnce) {
    GameRun run(OneStepFrames());
    PlayAgainstAStatue(run);
    // Both events are queued before any frame runs, so the game meets the two fingers in the same
    // frame, at x 540 and x 640. Counting each of them would give 0.52.
    for (int finger : {0, 1}) {
        engine::InputEvent down;
        down.type = engine::InputEvent::Type::FingerDown;
        down.fingerId = finger;
        down.position = {540.0f + 100.0f * finger, 960};
        run.world().input.Push(down);
    }
    run.Run("frames 1");
    EXPECT_NEAR(run.core().winningRate, 0.51f, 1e-6);
}

struct Strip {
    const char* name;
    const char* tap;
    ResultState result;
};

void PrintTo(const Strip& c, std::ostream* out) {
    *out << c.name;
}

class DeveloperStrip : public testing::TestWithParam<Strip> {};

// With developer mode on, a single tap at either end of the strip ends the round at once, although
// the rate is still near 0.5 and time is left.
TEST_P(DeveloperStrip, BottomCornersEndTheRound) {
    const Strip& s = GetParam();
    GameRun run(OneStepFrames(kTouch, true));
    PlayAgainstAStatue(run);
    run.Run(s.tap);
    EXPECT_EQ(run.core().gameState, GameState::Result);
    EXPECT_EQ(run.core().resultState, s.result);
}

INSTANTIATE_TEST_SUITE_P(Corners, DeveloperStrip,
                         testing::Values(Strip{"LeftWins", "tap 50 30", ResultState::Win},
                                         Strip{"RightLoses", "tap 1030 30", ResultState::Lose}),
                         testsupport::CaseName{});

TEST(DeveloperStrip, TheNoticeShowsOnlyInDeveloperMode) {
    for (bool developerMode : {false, true}) {
        GameRun run(OneStepFrames(kTouch, developerMode));
        run.Run("frames 1");
        EXPECT_EQ(run.object("devModeNotice").activeSelf(), developerMode) << developerMode;
    }
}

// Neither tap may end the round: the first is low enough but in the middle, the second is at the
// left but too high, at y 200. Both count as pushes, so 0.5 becomes 0.52.
TEST(DeveloperStrip, TheMiddleOfTheStripIsAnOrdinaryTap) {
    GameRun run(OneStepFrames(kTouch, true));
    PlayAgainstAStatue(run);
    run.Run("tap 540 30\ntap 50 200");
    EXPECT_EQ(run.core().gameState, GameState::Playing);
    EXPECT_NEAR(run.core().winningRate, 0.52f, 1e-5);
}

struct Ending {
    const char* name;
    float rate;
    bool timeUp;
    Strings states;
    ResultState result;
};

void PrintTo(const Ending& c, std::ostream* out) {
    *out << c.name;
}

class StepEnding : public testing::TestWithParam<Ending> {};

// Running out of time does not cut the step short. With the rate at 1.0 and the clock full, the
// timer ends the round as TimeOut, then the bounds check ends it again as Win. That logs Result
// twice, and the later result stands.
TEST_P(StepEnding, BoundsAreCheckedAfterTheTimer) {
    const Ending& e = GetParam();
    GameRun run(OneStepFrames());
    PlayAgainstAStatue(run);
    game::GameCore& core = run.core();
    core.winningRate = e.rate;
    if (e.timeUp) {
        // Puts the clock at its limit, so the very next step runs out of time.
        core.gameTime = core.maxGameTime;
    }
    run.Run("frames 1");
    EXPECT_EQ(run.TakeStates(), e.states);
    // An empty list means that the round goes on, and the case's result is then not looked at.
    if (e.states.empty()) {
        EXPECT_EQ(core.gameState, GameState::Playing);
        return;
    }
    EXPECT_EQ(core.resultState, e.result);
    if (e.timeUp) {
        EXPECT_EQ(core.timeText->text(), "0");
        EXPECT_EQ(core.timeGauge->fillAmount, 0);
        // The clock is held at the limit exactly, without the step that went past it.
        EXPECT_EQ(core.gameTime, core.maxGameTime);
    }
    // A won limited round records the opponent, also when the clock ran out in the same step.
    EXPECT_EQ(run.store().GetInt(game::keys::DefeatLevel), e.result == ResultState::Win ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepEnding,
    testing::Values(Ending{"ExactlyOneWins", 1.0f, false, {"Result"}, ResultState::Win},
                    Ending{"ExactlyZeroLoses", 0.0f, false, {"Result"}, ResultState::Lose},
                    Ending{"JustInside", 0.999f, false, {}, ResultState::Win},
                    Ending{"PastOneIsNotClamped", 1.3f, false, {"Result"}, ResultState::Win},
                    Ending{"TimeOut", 0.5f, true, {"Result"}, ResultState::TimeOut},
                    Ending{"TimeOutThenWin", 1.0f, true, {"Result", "Result"}, ResultState::Win},
                    Ending{
                        "TimeOutThenLose", -0.1f, true, {"Result", "Result"}, ResultState::Lose}),
    testsupport::CaseName{});

TEST(Timer, CountsDownToZeroAndEndsTheRound) {
    GameRun run(OneStepFrames());
    PlayAgainstAStatue(run);
    game::GameCore& core = run.core();
    run.Run("frames 1");
    EXPECT_EQ(core.timeText->text(), "30.0");  // 29.98 left
    // Together with the frame above this makes 50 steps of 0.02, one second of play.
    run.Run("frames 49");
    EXPECT_NEAR(core.gameTime, 1.0f, 1e-4);
    EXPECT_EQ(core.timeText->text(), "29.0");
    EXPECT_NEAR(core.timeGauge->fillAmount, 29.0f / 30, 1e-5);
    std::string lastShown;
    // The bound of 31 ends the loop even if the 30 second limit never fires, and the checks below
    // then fail instead of the test hanging.
    while (core.gameState == GameState::Playing && core.gameTime < 31) {
        // Every step shows the time left as printf's "%.1f" writes it.
        char printed[32];
        // The lower limit of zero keeps a tiny overshoot from being printed as "-0.0".
        std::snprintf(printed, sizeof printed, "%.1f",
                      std::max(core.maxGameTime - core.gameTime, 0.0f));
        ASSERT_EQ(core.timeText->text(), printed) << "at " << core.gameTime;
        lastShown = core.timeText->text();
        run.Run("frames 1");
    }
    EXPECT_EQ(core.resultState, ResultState::TimeOut);
    EXPECT_EQ(lastShown, "0.0");
    // The time-out writes a bare "0" over the "0.0" of the last running step.
    EXPECT_EQ(core.timeText->text(), "0");
}

TEST(Timer, StandsStillWhilePaused) {
    GameRun run(OneStepFrames());
    run.ToPlaying();
    run.Run("seconds 1\ncall ButtonPauseWindow");
    const float time = run.core().gameTime;
    const float rate = run.core().winningRate;
    // Two seconds would be a hundred steps and the tap a push, so both values must come out
    // exactly as they were before the pause.
    run.Run("seconds 2\ntap 540 960");
    EXPECT_EQ(run.core().gameTime, time);
    EXPECT_EQ(run.core().winningRate, rate);
}

// Follows the roll from step to step: while a wait is left, the step only shortens it and keeps
// the strength; once it is used up, the step rolls anew. The face and the loss of rate must match
// the strength in each step.
TEST(EnemyStrength, RollsEveryFewTenthsAndShowsItsFace) {
    GameRun run(OneStepFrames());
    run.ToPlaying();
    game::GameCore& core = run.core();
    // Chances that leave room for the middle strength too.
    core._enemy.StrongChance = 0.3f;
    core._enemy.WeakChance = 0.3f;
    // Read once up front, as the loss in each step is this value times the strength rolled.
    const float power = core._enemy.Power;
    std::set<float> seen;
    int rolls = 0;
    for (int step = 0; step < 400 && core.gameState == GameState::Playing; ++step) {
        // It is also the base for the check of the rate below, which expects the loss of exactly
        // one step.
        core.winningRate = 0.5f;  // keep the round going
        const float actingBefore = core.enemyActingTime;
        const float diceBefore = core.enemyPowerDice;
        run.Run("frames 1");
        if (actingBefore > 0) {
            EXPECT_NEAR(core.enemyActingTime, actingBefore - kStep, 1e-6);
            EXPECT_EQ(core.enemyPowerDice, diceBefore);
        } else {
            ++rolls;  // the wait it draws: ARollDrawsTheWaitThenTheStrength
        }
        // Full strength shows face 1, no strength face 2 and the middle strength face 0.
        const int face = core.enemyPowerDice == 1 ? 1 : core.enemyPowerDice == 0 ? 2 : 0;
        EXPECT_EQ(core.faceNum, face);
        EXPECT_FLOAT_EQ(core.winningRate, 0.5f - power * core.enemyPowerDice);
        seen.insert(core.enemyPowerDice);
    }
    // Exact comparison works because the strength is one of three fixed values and is not
    // computed.
    EXPECT_EQ(seen, (std::set<float>{0.0f, 0.5f, 1.0f}));
    // The longest wait, 0.8 s, is 40 steps and the roll takes one more, so 400 steps hold at least
    // 9 rolls. The shortest, 0.2 s, is 10 steps, which allows at most 41.
    EXPECT_GE(rolls, 400 / 41);
    EXPECT_LE(rolls, 400 / 10 + 1);
}

TEST(Hands, TrembleAroundTheWinningRate) {
    GameRun run(OneStepFrames());
    PlayAgainstAStatue(run);
    engine::Animator& arms = *run.core().battleFrameEnemyAnim;
    std::set<float> offsets;
    for (int step = 0; step < 30; ++step) {
        run.Run("frames 1");
        ASSERT_TRUE(arms.IsInState("Progress"));
        // The arms' place in their animation is the rate plus a jitter, so the difference is the
        // jitter alone.
        const float offset = arms.normalizedTime() - run.core().winningRate;
        EXPECT_LE(std::fabs(offset), 0.003f + 1e-6);
        offsets.insert(offset);
    }
    // More than 20 different values in 30 steps show that the jitter is drawn afresh and is not
    // one fixed shift.
    EXPECT_GT(offsets.size(), 20u);
    // Nobody pulls or taps here, so any jitter written back into the rate would show as a change.
    EXPECT_EQ(run.core().winningRate, 0.5f);  // the jitter stays out of the rate
}

struct Mood {
    const char* name;
    int unlocked;  // the lobby opens on this mode
    float rate;
    const char* crowd;
};

void PrintTo(const Mood& c, std::ostream* out) {
    *out << c.name;
}

class CrowdMood : public testing::TestWithParam<Mood> {};

// The mood depends on the mode and on how far the rate is from the middle. The mode must be
// unlocked before the lobby opens, as the round is played in the mode the lobby opens on.
TEST_P(CrowdMood, FollowsHowCloseTheContestIs) {
    const Mood& m = GetParam();
    GameRun run(OneStepFrames());
    run.Run("set UnlockedMode " + std::to_string(m.unlocked));
    PlayAgainstAStatue(run);
    run.core().winningRate = m.rate;
    // Gives the step time to choose the mood and the animator time to enter it.
    run.Run("frames 2");
    engine::Animator& crowd = *run.core().crowdAnim;
    ASSERT_TRUE(crowd.IsInState(m.crowd)) << crowd.currentStateName();
    // Already in the mood: the trigger is not set again, so the state is not restarted and its
    // time runs on (wrapping at most twice in the looping state).
    float before = crowd.normalizedTime();
    int restarts = 0;
    for (int step = 0; step < 20; ++step) {
        run.Run("frames 1");
        // Time that did not grow means the state began again, by a loop or by a new trigger. A
        // trigger set in each step would hold the time down and push the count far above two.
        restarts += crowd.normalizedTime() <= before ? 1 : 0;
        before = crowd.normalizedTime();
    }
    EXPECT_LE(restarts, 2);
    EXPECT_TRUE(crowd.IsInState(m.crowd));
}

// An even contest gives Normal in modes 1 and 2 and Mad in modes 3 and 4. A lopsided one, whoever
// leads, lifts the crowd one level: Normal to Mad in Easy, Mad to Wild in Hard and Endless.
INSTANTIATE_TEST_SUITE_P(
    Modes, CrowdMood,
    testing::Values(Mood{"EasyEven", 1, 0.5f, "Normal"}, Mood{"EasyLosing", 1, 0.29f, "Mad"},
                    Mood{"EasyWinning", 1, 0.71f, "Mad"}, Mood{"NormalEven", 2, 0.5f, "Normal"},
                    Mood{"HardEven", 3, 0.5f, "Mad"}, Mood{"HardLosing", 3, 0.2f, "Wild"},
                    Mood{"EndlessEven", 4, 0.5f, "Mad"}, Mood{"EndlessWinning", 4, 0.8f, "Wild"}),
    testsupport::CaseName{});

// Each new roll draws the wait in [0.2, 0.8] first, then the strength in [0, 1].
TEST(Duel, ARollDrawsTheWaitThenTheStrength) {
    GameRun run(OneStepFrames());
    run.ToPlaying();
    game::GameCore& core = run.core();
    core._enemy.StrongChance = 0.3f;
    core._enemy.WeakChance = 0.3f;
    for (int roll = 0; roll < 40; ++roll) {
        SCOPED_TRACE("roll " + std::to_string(roll));
        core.winningRate = 0.5f;
        // With no wait left, the next step has to roll.
        core.enemyActingTime = 0;
        // This is a copy, so drawing from it leaves the game's own generator where it was and
        // foretells its next two numbers. It holds only while the roll is the first to draw in the
        // frame; an earlier draw would shift both.
        engine::Random expected = run.world().random;
        const float wait = expected.Range(0.2f, 0.8f);
        const float strength = expected.Range(0.0f, 1.0f);
        run.Run("frames 1");
        // Exact equality also shows that the step which draws a wait does not yet shorten it.
        EXPECT_EQ(core.enemyActingTime, wait);
        // With both chances at 0.3, a draw above 0.7 is strong and one below 0.3 is weak: 0.85
        // gives 1, 0.1 gives 0 and 0.5 gives the middle strength.
        const float dice = strength > 0.7f ? 1.0f : strength < 0.3f ? 0.0f : 0.5f;
        EXPECT_EQ(core.enemyPowerDice, dice);
    }
}

// Calls the pull directly and runs no frame, so the opponent has no part in the drop from 0.5 to
// 0.48.
TEST(Duel, APullCostsTwoPushes) {
    GameRun run;
    run.ToPlaying();
    run.core().winningRate = 0.5f;
    run.core().Pull();
    EXPECT_EQ(run.core().winningRate, 0.5f - 2 * 0.01f);
}

// A tap may carry the rate past 1; the next step then wins the round.
TEST(Duel, ATapIsNotClampedAtOne) {
    GameRun run(OneStepFrames());
    run.ToPlaying();
    game::GameCore& core = run.core();
    core._enemy.Power = 0;
    run.Run("frames 1");
    core.winningRate = 0.995f;
    run.Run("touch 540 960");  // lands in one frame, after that frame's step
    EXPECT_EQ(core.winningRate, 0.995f + 0.01f);
    // The tap made the rate 1.005, but this frame's step had already checked its bounds, so the
    // win waits for the next one.
    EXPECT_EQ(core.gameState, GameState::Playing);
    run.Run("frames 1");
    EXPECT_EQ(core.gameState, GameState::Result);
    EXPECT_EQ(core.resultState, game::ResultState::Win);
}

}  // namespace
}  // namespace gametest
