// The balance numbers, held against the design table written out here by hand (never against
// GameData itself). The Endless row is held by EndlessGrowth (EnemyDataTest.cpp), which starts
// from it, and the duel rules that use these numbers are in DuelTest.cpp.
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

// The round lengths are held by RoundLength below, the roll's wait by
// Duel.ARollDrawsTheWaitThenTheStrength.
TEST(OpponentTables, TheConstantsAreTheDesignedOnes) {
    EXPECT_EQ(GameData::PushPower, 0.01f);
    EXPECT_EQ(GameData::RageGainAmount, 10.0f);
    EXPECT_EQ(GameData::RageDropSpeed, -0.5f);
    EXPECT_EQ(GameData::StrikePower, 0.01f);
    EXPECT_EQ(GameData::StrikeBuffer, 0.02f);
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

}  // namespace
}  // namespace gametest
