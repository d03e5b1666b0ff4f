// Round progression, retries and the unlocking of modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "GameRun.h"
#include "Scripts/Logic/GameData.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using game::GameState;
using game::ResultState;

// Each pass checks the round it is in before ending it, so the last pass has no fourth round to
// move on to. On a fresh store the run plays Easy, whose opponents carry the same number as the
// round.
TEST(Rounds, LimitedModeRunsThreeRoundsThenReturnsToTheLobby) {
    GameRun run;
    run.ToPlaying();
    struct Step {
        ResultState result;
        int enemyId;
        const char* banner;
    };
    // Proceeding does not look at the result: a lost round also moves on.
    const Step steps[] = {{ResultState::Win, 1, "Round 1/3"},
                          {ResultState::Lose, 2, "Round 2/3"},
                          {ResultState::TimeOut, 3, "Round 3/3"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(run.core().round, i + 1);
        EXPECT_EQ(run.core()._enemy.Id, steps[i].enemyId);
        EXPECT_EQ(run.core().roundCountText->text(), steps[i].banner);
        run.EndRound(steps[i].result);
        // The result screen offers proceeding after a win only; the handler itself goes on.
        run.Run("call ButtonProceedRound");
        // The third proceed has no next round, so that pass has to wait for the lobby instead of
        // Playing.
        run.Run(i < 2 ? "until Playing 10" : "until InLobby 10");
    }
    // Both counters are back at 1 by the time the lobby is reached, so the next start meets the
    // first opponent again.
    EXPECT_EQ(run.core().round, 1);
    EXPECT_EQ(run.core().roundl, 1);
}

// The loss is put in round 2 on purpose: in round 1 a retry and a start from the beginning would
// look the same.
TEST(Rounds, RetryReplaysTheSameOpponent) {
    GameRun run;
    run.ToPlaying();
    run.EndRound(ResultState::Win);
    run.Run("press ButtonProceedRound\nuntil Playing 10");
    run.EndRound(ResultState::Lose);
    run.Run("press ButtonRetryRound\nuntil Ready 5");
    EXPECT_EQ(run.core().round, 2);
    EXPECT_EQ(run.core()._enemy.Id, 2);
    EXPECT_EQ(run.core().roundCountText->text(), "Round 2/3");
}

// The real round number keeps counting while roundl follows it only up to 8: round 8 gives 8, and
// rounds 9 and 10 still give 8.
TEST(Rounds, EndlessGrowsRoundByRoundAndCapsRoundl) {
    GameRun run;
    run.Run("set UnlockedMode 4");
    run.ToPlaying();
    ASSERT_EQ(run.core().modeNow(), game::Mode::Endless);
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        // A reference to the live core, so the reads after EndRound and Run below see the new
        // state and not a copy from the top of the pass.
        const game::GameCore& core = run.core();
        EXPECT_EQ(core.round, round);
        EXPECT_EQ(core.roundl, std::min(round, 8));
        EXPECT_EQ(core.roundCountText->text(), "Round " + std::to_string(round));
        // The expected strength is asked for by the uncapped round number. The opponent's Id stays
        // 10 throughout, so growth shows in its other values.
        const game::Enemy expected = game::GameData::EndlessEnemy(round);
        EXPECT_EQ(core._enemy.Id, 10);
        EXPECT_EQ(core._enemy.StrongChance, expected.StrongChance);
        EXPECT_EQ(core._enemy.TrashNumber, expected.TrashNumber);
        run.EndRound(ResultState::Win);
        EXPECT_TRUE(core.resultAnim->IsInState("EndlessWin"));
        EXPECT_EQ(core.resultEndlessText->text(), "Round " + std::to_string(round));
        // The record is on disk as soon as the round is won, before the player proceeds. It starts
        // from 0, so every win here raises it: winning round 7 leaves 7.
        EXPECT_EQ(run.SavedOnDisk(game::keys::EndlessBestRecord), round);
        // The wait stops at Ready because the growth message is checked there; the later wait for
        // Playing lets the next pass end a round.
        run.Run("press ButtonProceedRound\nuntil Ready 5");
        // Every round after the first announces the opponent's growth.
        EXPECT_TRUE(run.object("roundCountPowerUpMsg").activeSelf());
        EXPECT_TRUE(core.powerUpEffect->IsInState("Show"));
        run.Run("until Playing 10");
    }
    // A retry meets the same round; the lobby starts the run over.
    run.EndRound(ResultState::Lose);
    EXPECT_TRUE(run.core().resultAnim->IsInState("EndlessLose"));
    run.Run("press ButtonRetryRound\nuntil Ready 5");
    // Ten wins led into round 11, which was then lost, so the retry has to stay on 11 with roundl
    // still at its cap.
    EXPECT_EQ(run.core().round, 11);
    EXPECT_EQ(run.core().roundl, 8);
    run.Run("until Playing 10");
    run.EndRound(ResultState::Win);
    // Start only once the curtain is open again: a start routine never closes a moving curtain.
    run.Run(
        "press ButtonQuitRound\nuntil InLobby 5\nseconds 1\ncall ButtonStartGame\nuntil Ready 5");
    // The message and the effect were both on in the loop above, so a new run has to leave them
    // off for its first round.
    EXPECT_EQ(run.core().round, 1);
    EXPECT_FALSE(run.object("roundCountPowerUpMsg").activeSelf());
    EXPECT_FALSE(run.core().powerUpEffect->IsInState("Show"));
}

struct NextRound {
    const char* name;
    // Text, because it is joined to a "set UnlockedMode" script line. The lobby opens on the
    // highest mode, so "4" makes the case an Endless run.
    const char* unlocked;
    ResultState result;  // how the round before ends, a few seconds in
    const char* road;    // from its result to the next round's set-up
};

// GoogleTest finds this overload through the parameter's namespace and prints the case's name in a
// failure, instead of the struct's raw bytes.
void PrintTo(const NextRound& c, std::ostream* out) {
    *out << c.name;
}

class RoundClock : public testing::TestWithParam<NextRound> {};

TEST_P(RoundClock, ARoundShowsItsFullTimeFromItsFirstFrame) {
    const NextRound& c = GetParam();
    GameRun run;
    run.Run(std::string("set UnlockedMode ") + c.unlocked);
    run.ToPlaying();
    // Lets the old clock run down to about 26.2 of its 30 seconds, so a value left over from that
    // round cannot pass for a full one.
    run.Run("seconds 3.8");
    run.EndRound(c.result);
    run.Run(c.road);
    const game::GameCore& core = run.core();
    const engine::GameObject& clock = run.object("timeBase");
    // Frame by frame up to the round's second frame: whenever the clock shows, it shows it all.
    int playing = 0;
    // The bound of 600 frames ends the loop even if the next round never starts. Stopping at the
    // second Playing frame keeps the clock from running far enough to change its text.
    for (int i = 0; i < 600 && playing < 2; ++i) {
        run.Run("frames 1");
        playing += core.gameState == GameState::Playing;
        // A hidden clock may hold anything. The hierarchy check also counts it as hidden when a
        // parent is switched off.
        if (clock.activeInHierarchy()) {
            SCOPED_TRACE(i);
            EXPECT_EQ(core.timeText->text(), "30.0");
            // Not exactly 1, since the round's first steps may already have counted: a thousandth
            // of 30 seconds leaves room for 0.03.
            EXPECT_GE(core.timeGauge->fillAmount, 0.999f);
        }
    }
    // Tells a loop that reached the round from one that merely ran out of frames.
    EXPECT_EQ(playing, 2);
}

// A round can be set up by proceeding, by a retry or by a start from the lobby. The retry is taken
// after a loss and after a timeout, as the clock stops at different values.
INSTANTIATE_TEST_SUITE_P(
    Roads, RoundClock,
    testing::Values(
        NextRound{"NextRound", "1", ResultState::Win, "press ButtonProceedRound\nuntil Ready 5"},
        NextRound{"Retry", "1", ResultState::Lose, "press ButtonRetryRound\nuntil Ready 5"},
        NextRound{"RetryAfterTheClock", "1", ResultState::TimeOut,
                  "press ButtonRetryRound\nuntil Ready 5"},
        NextRound{"AgainFromTheLobby", "2", ResultState::Lose,
                  "press ButtonQuitRound\nuntil InLobby 5\nseconds 1\ncall ButtonStartGame\n"
                  "until Ready 5"},
        NextRound{"EndlessNextRound", "4", ResultState::Win,
                  "press ButtonProceedRound\nuntil Ready 5"}),
    testsupport::CaseName{});

// A win in round 1 offers a record of 1 against the stored 5, so the 5 has to stay.
TEST(Rounds, EndlessWinBelowTheRecordWritesNothing) {
    GameRun run;
    run.Run("set UnlockedMode 4\nset EndlessBestRecord 5");
    run.ToPlaying();
    run.EndRound(ResultState::Win);
    EXPECT_EQ(run.store().GetInt(game::keys::EndlessBestRecord), 5);
    EXPECT_EQ(run.store().GetInt(game::keys::DefeatLevel), 0);  // Endless beats no level
}

struct Clear {
    const char* name;
    int unlockedBefore;  // "UnlockedMode" when the lobby opens
    int modesDown;       // presses of the previous-mode arrow
    // Written into the core while in the lobby, so a case can play a mode's last round without
    // winning the ones before it.
    int round;
    int enemyId;
    int unlockedAfter;
    int currentAfter;
    bool unlockLetter;
    bool endingLetter;
};

void PrintTo(const Clear& c, std::ostream* out) {
    *out << c.name;
}

class ModeUnlock : public testing::TestWithParam<Clear> {};

// An unlock needs both the third round and the highest open mode; the cases break one condition at
// a time.
TEST_P(ModeUnlock, OnlyTheLastRoundOfTheHighestModeUnlocks) {
    const Clear& c = GetParam();
    GameRun run;
    run.Run("set UnlockedMode " + std::to_string(c.unlockedBefore));
    run.ToLobby();
    // The arrow walks down from the highest mode, where the lobby opens: from 4 one press gives
    // Hard, from 2 it gives Easy.
    for (int i = 0; i < c.modesDown; ++i) {
        run.Run("press lobbyBtnPrev");
    }
    run.core().round = c.round;
    run.Run("press lobbyBtnStart\nuntil Playing 10");
    // Proves that both the mode and the round took effect before the win is judged: round 3 is
    // opponent 3 in Easy, 6 in Normal and 9 in Hard.
    ASSERT_EQ(run.core()._enemy.Id, c.enemyId);
    run.EndRound(ResultState::Win);
    EXPECT_EQ(run.store().GetInt(game::keys::UnlockedMode), c.unlockedAfter);
    EXPECT_EQ(run.store().GetInt(game::keys::CurrentMode), c.currentAfter);
    EXPECT_EQ(run.SavedOnDisk(game::keys::UnlockedMode), c.unlockedAfter);
    // The beaten opponent is saved even when nothing unlocks: a win in Easy's round 2 stores 2 and
    // leaves UnlockedMode at 1.
    EXPECT_EQ(run.SavedOnDisk(game::keys::DefeatLevel), c.enemyId);
    EXPECT_EQ(run.core().isTimeToShowUnlock, c.unlockLetter);
    EXPECT_EQ(run.core().isTimeToShowEnding, c.endingLetter);
}

// In the first case UnlockedMode moves twice, from 0 to 1 at the start and from 1 to 2 at the win.
// Clearing Hard raises it to 4 but leaves CurrentMode at 3.
INSTANTIATE_TEST_SUITE_P(Clears, ModeUnlock,
                         testing::Values(Clear{"FirstEasyClear", 0, 0, 3, 3, 2, 2, true, false},
                                         Clear{"NormalClear", 2, 0, 3, 6, 3, 3, true, false},
                                         Clear{"HardClearOpensEndless", 3, 0, 3, 9, 4, 3, true,
                                               true},
                                         Clear{"EasyAgain", 2, 1, 3, 3, 2, 1, false, false},
                                         Clear{"HardAgain", 4, 1, 3, 9, 4, 3, false, false},
                                         Clear{"NotTheLastRound", 1, 0, 2, 2, 1, 1, false, false}),
                         testsupport::CaseName{});

TEST(Rounds, TheLobbyOpensOnTheHighestModeReached) {
    GameRun run;
    run.Run("set UnlockedMode 3");
    run.ToLobby();
    EXPECT_TRUE(run.object("modeHard").activeSelf());
    run.Run("press lobbyBtnPrev\npress lobbyBtnPrev");
    EXPECT_EQ(run.store().GetInt(game::keys::CurrentMode), 1);
    EXPECT_TRUE(run.object("modeEasy").activeSelf());
    EXPECT_FALSE(run.object("modeHard").activeSelf());
    run.Run("press lobbyBtnStart\nuntil Playing 10");
    run.Run("press btnPause\npress ButtonPauseQuit\nuntil InLobby 5");
    // Choosing Easy lasted only for that visit: coming back to the lobby puts the choice on the
    // highest open mode again, on disk too.
    EXPECT_EQ(run.store().GetInt(game::keys::CurrentMode), 3);
    EXPECT_EQ(run.SavedOnDisk(game::keys::CurrentMode), 3);
    EXPECT_TRUE(run.object("modeHard").activeSelf());
}

TEST(Rounds, ALockedModeDoesNotStart) {
    GameRun run;
    run.Run("set UnlockedMode 1");
    run.ToLobby();
    // Empties what the launch and the lobby have logged, so the state check at the end sees only
    // what the start press caused.
    run.TakeLines();
    // A locked mode can be looked at with the arrows; it is the start that is refused.
    run.Run("press lobbyBtnNext");
    EXPECT_TRUE(run.object("modeMedium").activeSelf());
    // Two seconds are plenty for the curtain to close and change the state, had the press been
    // accepted.
    run.Run("press lobbyBtnStart\nseconds 2");
    EXPECT_EQ(run.core().gameState, GameState::InLobby);
    EXPECT_TRUE(run.core().curtainAnim->IsInState("None"));
    EXPECT_TRUE(run.TakeStates().empty());
}

}  // namespace
}  // namespace gametest
