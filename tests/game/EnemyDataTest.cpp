// The opponent tables and the Endless growth, against rows worked out by hand from the rule.
#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"
#include "Scripts/Logic/GameData.h"

namespace gametest {
namespace {

// The expected opponent of one Endless round; the values are written out rather than computed, so
// a mistake in the growth code cannot repeat itself here.
struct EndlessRow {
    int round;
    // Round 7 gives 0.5 + 0.28 = 0.78; round 8 would give 0.82 and is held at 0.8.
    float strongChance;
    // Stays 0.5 until StrongChance reaches its cap, then counts from round 10, so it first jumps
    // up: round 8 gives 0.5 - 0.04 x (-2) = 0.58.
    float weakChance;
    // Starts to grow in round 18, where WeakChance would be 0.18 and is held at 0.2. As it counts
    // from round 15, the first step goes from 0.004 straight to 0.0043.
    float power;
    int fistNumber;
    float fistSpeed;
    // The fraction is cut off, not rounded: round 11 has 2 + floor(3.85) = 5, round 12 has 2 +
    // floor(4.2) = 6.
    int trashNumber;
};

// StrongChance 0.5 + 0.04 r up to 0.8; past that WeakChance 0.5 - 0.04 (r - 10) down to 0.2;
// past that Power 0.004 + 0.0001 (r - 15). Fists 2 + floor(0.3 r) up to 5, speed 1 + 0.1 r up
// to 4, trash 2 + floor(0.35 r) up to 6.
constexpr EndlessRow kEndless[] = {
    {1, 0.54f, 0.5f, 0.004f, 2, 1.1f, 2},  {2, 0.58f, 0.5f, 0.004f, 2, 1.2f, 2},
    {3, 0.62f, 0.5f, 0.004f, 2, 1.3f, 3},  {4, 0.66f, 0.5f, 0.004f, 3, 1.4f, 3},
    {5, 0.70f, 0.5f, 0.004f, 3, 1.5f, 3},  {6, 0.74f, 0.5f, 0.004f, 3, 1.6f, 4},
    {7, 0.78f, 0.5f, 0.004f, 4, 1.7f, 4},  {8, 0.8f, 0.58f, 0.004f, 4, 1.8f, 4},
    {9, 0.8f, 0.54f, 0.004f, 4, 1.9f, 5},  {10, 0.8f, 0.5f, 0.004f, 5, 2.0f, 5},
    {11, 0.8f, 0.46f, 0.004f, 5, 2.1f, 5}, {12, 0.8f, 0.42f, 0.004f, 5, 2.2f, 6},
    {13, 0.8f, 0.38f, 0.004f, 5, 2.3f, 6}, {14, 0.8f, 0.34f, 0.004f, 5, 2.4f, 6},
    {15, 0.8f, 0.30f, 0.004f, 5, 2.5f, 6}, {16, 0.8f, 0.26f, 0.004f, 5, 2.6f, 6},
    {17, 0.8f, 0.22f, 0.004f, 5, 2.7f, 6}, {18, 0.8f, 0.2f, 0.0043f, 5, 2.8f, 6},
    {19, 0.8f, 0.2f, 0.0044f, 5, 2.9f, 6}, {20, 0.8f, 0.2f, 0.0045f, 5, 3.0f, 6},
    {21, 0.8f, 0.2f, 0.0046f, 5, 3.1f, 6}, {22, 0.8f, 0.2f, 0.0047f, 5, 3.2f, 6},
    {23, 0.8f, 0.2f, 0.0048f, 5, 3.3f, 6}, {24, 0.8f, 0.2f, 0.0049f, 5, 3.4f, 6},
    {25, 0.8f, 0.2f, 0.0050f, 5, 3.5f, 6}, {26, 0.8f, 0.2f, 0.0051f, 5, 3.6f, 6},
    {27, 0.8f, 0.2f, 0.0052f, 5, 3.7f, 6}, {28, 0.8f, 0.2f, 0.0053f, 5, 3.8f, 6},
    {29, 0.8f, 0.2f, 0.0054f, 5, 3.9f, 6}, {30, 0.8f, 0.2f, 0.0055f, 5, 4.0f, 6},
};

TEST(EndlessGrowth, MatchesTheTableForRoundsOneToThirty) {
    for (const EndlessRow& row : kEndless) {
        SCOPED_TRACE("round " + std::to_string(row.round));
        const game::Enemy enemy = game::GameData::EndlessEnemy(row.round);
        EXPECT_EQ(enemy.Id, 10);
        EXPECT_NEAR(enemy.StrongChance, row.strongChance, 1e-5);
        EXPECT_NEAR(enemy.WeakChance, row.weakChance, 1e-5);
        // Power moves by only 0.0001 a round, so its tolerance is finer than that of the chances.
        EXPECT_NEAR(enemy.Power, row.power, 1e-7);
        EXPECT_EQ(enemy.FistNumber, row.fistNumber);
        EXPECT_NEAR(enemy.FistSpeed, row.fistSpeed, 1e-5);
        EXPECT_EQ(enemy.TrashNumber, row.trashNumber);
        // These never grow.
        EXPECT_EQ(enemy.FistIntervalMin, 1);
        EXPECT_EQ(enemy.FistIntervalMax, 5);
        EXPECT_EQ(enemy.FistPower, 0.1f);
    }
}

// In modes 1 to 3 the id is 3 x (mode - 1) + round, so mode 3 round 2 meets opponent 8; Endless
// has opponent 10 in each round listed.
struct Pick {
    int mode;
    int round;
    int enemyId;  // 0: no opponent
};

TEST(LoadEnemyData, PicksTheRowOfTheModeAndRound) {
    GameRun run;
    run.ToLobby();
    // The limited rows themselves are held by OpponentTables (TuningTest.cpp); here the picks
    // around them. A stored mode outside the modes is read as the nearest one (5 as Endless, -1
    // as Begin).
    const Pick picks[] = {{0, 1, 1},  {4, 1, 10}, {4, 25, 10}, {5, 1, 10},
                          {-1, 1, 1}, {1, 4, 0},  {3, 0, 0}};
    game::GameCore& core = run.core();
    for (const Pick& pick : picks) {
        SCOPED_TRACE("mode " + std::to_string(pick.mode) + " round " + std::to_string(pick.round));
        core._enemy.Id = 99;
        run.store().SetInt(game::keys::CurrentMode, pick.mode);
        core.round = pick.round;
        core.LoadEnemyData();
        EXPECT_EQ(core._enemy.Id, pick.enemyId);
        if (pick.enemyId == 0) {
            EXPECT_EQ(core._enemy.Power, 0);
            EXPECT_EQ(core._enemy.StrongChance, 0);
        }
    }
}

}  // namespace
}  // namespace gametest
