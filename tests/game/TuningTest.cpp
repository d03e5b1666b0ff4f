// The balance numbers, held against the design table written out here by hand (never against
// GameData itself), and the duel rules that use them.
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "Scripts/Logic/GameData.h"

namespace gametest {
namespace {

using game::Enemy;
using game::GameData;
using game::GameState;

// One expected opponent: mode and round pick the table entry, and enemy holds the values the game
// must load for that pair.
struct Row {
    int mode;
    int round;
    Enemy enemy;
};

// Id, Power, WeakChance, StrongChance, FistSpeed, FistIntervalMin, FistIntervalMax, FistNumber,
// FistPower, TrashNumber.
const Row kRows[] = {
    {1, 1, {1, 0.002f, 0.8f, 0.2f, 1, 10, 10, 0, 0, 0}},
    {1, 2, {2, 0.002f, 0.6f, 0.4f, 1, 10, 10, 0, 0, 0}},
    {1, 3, {3, 0.003f, 0.5f, 0.5f, 1, 10, 10, 0, 0, 0}},
    {2, 1, {4, 0.003f, 0.5f, 0.5f, 1, 1, 5, 1, 0.1f, 0}},
    {2, 2, {5, 0.003f, 0.5f, 0.5f, 1.3f, 1, 4, 2, 0.1f, 0}},
    {2, 3, {6, 0.004f, 0.4f, 0.6f, 1.6f, 1, 3, 3, 0.1f, 0}},
    {3, 1, {7, 0.004f, 0.5f, 0.5f, 1.2f, 1, 5, 2, 0.1f, 2}},
    {3, 2, {8, 0.004f, 0.5f, 0.5f, 1.4f, 1, 4, 3, 0.1f, 3}},
    {3, 3, {9, 0.005f, 0.4f, 0.6f, 1.6f, 1, 3, 4, 0.1f, 4}},
};

// Compares field by field with non-fatal checks, so one run reports each field that differs. The
// float comparisons are exact, which works because both sides come from the same decimal literals.
// A field added to Enemy goes unchecked until it gets a line here.
void ExpectSameEnemy(const Enemy& actual, const Enemy& expected) {
    EXPECT_EQ(actual.Id, expected.Id);
    EXPECT_EQ(actual.Power, expected.Power);
    EXPECT_EQ(actual.WeakChance, expected.WeakChance);
    EXPECT_EQ(actual.StrongChance, expected.StrongChance);
    EXPECT_EQ(actual.FistSpeed, expected.FistSpeed);
    EXPECT_EQ(actual.FistIntervalMin, expected.FistIntervalMin);
    EXPECT_EQ(actual.FistIntervalMax, expected.FistIntervalMax);
    EXPECT_EQ(actual.FistNumber, expected.FistNumber);
    EXPECT_EQ(actual.FistPower, expected.FistPower);
    EXPECT_EQ(actual.TrashNumber, expected.TrashNumber);
}

TEST(OpponentTables, EveryLimitedRoundMeetsItsRow) {
    GameRun run;
    run.ToLobby();
    for (const Row& row : kRows) {
        SCOPED_TRACE("mode " + std::to_string(row.mode) + " round " + std::to_string(row.round));
        // The mode goes through the store and the round straight onto the core. Both must be in
        // place before LoadEnemyData, which picks the opponent from them.
        run.store().SetInt(game::keys::CurrentMode, row.mode);
        run.core().round = row.round;
        run.core().LoadEnemyData();
        ExpectSameEnemy(run.core()._enemy, row.enemy);
    }
}

TEST(OpponentTables, TheEndlessOpponentStartsFromItsRow) {
    // Read straight from the table rather than through LoadEnemyData; the braces follow the column
    // order listed above kRows.
    ExpectSameEnemy(GameData::enemyData4, {10, 0.004f, 0.5f, 0.5f, 1, 1, 5, 2, 0.1f, 2});
}

TEST(OpponentTables, TheConstantsAreTheDesignedOnes) {
    EXPECT_EQ(GameData::MaxGameTimeLimited, 30.0f);
    EXPECT_EQ(GameData::MaxGameTimeEndless, 30.0f);
    EXPECT_EQ(GameData::PushPower, 0.01f);
    EXPECT_EQ(GameData::RageGainAmount, 10.0f);
    EXPECT_EQ(GameData::RageDropSpeed, -0.5f);
    EXPECT_EQ(GameData::StrikePower, 0.01f);
    EXPECT_EQ(GameData::StrikeBuffer, 0.02f);
    EXPECT_EQ(GameData::ActingTimeMin, 0.2f);
    EXPECT_EQ(GameData::ActingTimeMax, 0.8f);
    EXPECT_EQ(GameData::FaintTime, 0.8f);
    EXPECT_EQ(GameData::PunchCancelBonus, 500);
    EXPECT_EQ(GameData::StrikeBonus, 1000);
}

struct Length {
    int mode;
    float seconds;
};

class RoundLength : public testing::TestWithParam<Length> {};

TEST_P(RoundLength, IsThirtySecondsInEveryMode) {
    GameRun run;
    run.ToLobby();
    // The mode has to be set before ButtonStartGame, since the round length is checked only once
    // that round is playing.
    run.Run("set UnlockedMode 4\nset CurrentMode " + std::to_string(GetParam().mode));
    run.Run("call ButtonStartGame\nuntil Playing 10");
    EXPECT_EQ(run.core().maxGameTime, GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Modes, RoundLength,
                         testing::Values(Length{1, 30}, Length{3, 30}, Length{4, 30}));

// One fixed step per frame, so a frame is exactly one duel step.
GameRunOptions OneStepFrames() {
    GameRunOptions options;
    options.frameSeconds = 0.02f;
    return options;
}

// Each new roll draws the wait in [0.2, 0.8] first, then the strength in [0, 1].
TEST(Duel, ARollDrawsTheWaitThenTheStrength) {
    GameRun run(OneStepFrames());
    run.ToPlaying();
    game::GameCore& core = run.core();
    // With both chances at 0.3, a strength above 0.7 is strong, one below 0.3 is weak, and the 0.4
    // between them is the middle.
    core._enemy.StrongChance = 0.3f;
    core._enemy.WeakChance = 0.3f;
    for (int roll = 0; roll < 40; ++roll) {
        SCOPED_TRACE("roll " + std::to_string(roll));
        // Starting each roll from an even rate keeps the opponent's pulls from adding up over 40
        // rolls and ending the round.
        core.winningRate = 0.5f;
        // A wait of zero makes the next step roll again.
        core.enemyActingTime = 0;
        // A copy of the generator, taken before the frame, foretells the game's draws without
        // using them up. The two Range calls must stay in the game's order, or the values would
        // swap places in the sequence.
        engine::Random expected = run.world().random;
        const float wait = expected.Range(0.2f, 0.8f);
        const float strength = expected.Range(0.0f, 1.0f);
        run.Run("frames 1");
        EXPECT_EQ(core.enemyActingTime, wait);
        // For example, 0.85 gives 1, 0.1 gives 0 and 0.5 gives 0.5; a strength exactly on either
        // limit counts as middle.
        const float dice = strength > 0.7f ? 1.0f : strength < 0.3f ? 0.0f : 0.5f;
        EXPECT_EQ(core.enemyPowerDice, dice);
    }
}

TEST(Duel, APullCostsTwoPushes) {
    GameRun run;
    run.ToPlaying();
    run.core().winningRate = 0.5f;
    run.core().Pull();
    // No frame runs after Pull, so nothing else moves the rate: 0.5 falls to 0.48.
    EXPECT_EQ(run.core().winningRate, 0.5f - 2 * 0.01f);
}

// A tap may carry the rate past 1; the next step then wins the round.
TEST(Duel, ATapIsNotClampedAtOne) {
    GameRun run(OneStepFrames());
    run.ToPlaying();
    game::GameCore& core = run.core();
    // Without the opponent's pull, the tap alone changes the rate, so the exact comparison below
    // can hold.
    core._enemy.Power = 0;
    run.Run("frames 1");
    // Just under 1, so the step in the tap's own frame does not win yet; the tap then brings the
    // rate to 1.005.
    core.winningRate = 0.995f;
    run.Run("touch 540 960");  // lands in one frame, after that frame's step
    EXPECT_EQ(core.winningRate, 0.995f + 0.01f);
    EXPECT_EQ(core.gameState, GameState::Playing);
    run.Run("frames 1");
    EXPECT_EQ(core.gameState, GameState::Result);
    EXPECT_EQ(core.resultState, game::ResultState::Win);
}

}  // namespace
}  // namespace gametest
