// Every transition of the game states, with its trigger, on the real scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/Text.h"
#include "GameRun.h"
#include "Scripts/External/Achievement.h"
#include "Scripts/External/LeaderBoard.h"
#include "Scripts/Logic/DevMode.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/SoundOperator.h"
#include "Scripts/Logic/TrashArea.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using game::GameState;
using game::ResultState;
using Strings = std::vector<std::string>;

// Every singleton is known once the scene is awake, before any Start: the first state's entry
// (from GameCore::Start) may reach any of them.
TEST(StateFlow, EverySingletonIsSetBeforeTheFirstStart) {
    // No frame is run in this test, so whatever is set here was set by building the run alone.
    GameRun run;
    EXPECT_NE(game::GameCore::instance, nullptr);
    EXPECT_NE(game::UIOperator::instance, nullptr);
    EXPECT_NE(game::PlayerInfo::instance, nullptr);
    EXPECT_NE(game::FistArea::instance, nullptr);
    EXPECT_NE(game::TrashArea::instance, nullptr);
    EXPECT_NE(game::DevMode::instance, nullptr);
    EXPECT_NE(game::SoundOperator::instance, nullptr);
    EXPECT_NE(game::Achievement::instance, nullptr);
    EXPECT_NE(game::LeaderBoard::instance, nullptr);
}

TEST(StateFlow, StartsInIntroAndEntersTheLobbyWhenTheIntroEnds) {
    GameRun run;
    // TakeStates hands over the states entered since they were last taken, so each later check
    // lists just the new ones.
    EXPECT_EQ(run.TakeStates(), Strings{});  // nothing before the first frame
    run.Run("frames 1");
    EXPECT_EQ(run.TakeStates(), Strings{"Intro"});
    EXPECT_TRUE(run.object("intro").activeSelf());
    EXPECT_FALSE(run.object("lobbyUI").activeSelf());
    EXPECT_FALSE(run.object("curtainUI").activeSelf());

    run.ToLobby();
    EXPECT_EQ(run.TakeStates(), Strings{"InLobby"});
    // The animator still reports its last state although its object is switched off by now, which
    // shows that the intro played to its end.
    EXPECT_TRUE(run.object("intro").GetComponent<engine::Animator>()->IsInState("End"));
    EXPECT_FALSE(run.object("intro").activeSelf());
    for (const char* shown : {"lobbyBack", "lobbyUI", "curtainUI", "modeEasy"}) {
        EXPECT_TRUE(run.object(shown).activeSelf()) << shown;
    }
    for (const char* hidden : {"battleUI", "battleFrame", "roundCount", "pauseUI", "resultUI",
                               "modeMedium", "modeHard", "modeEndless"}) {
        EXPECT_FALSE(run.object(hidden).activeSelf()) << hidden;
    }
    EXPECT_EQ(run.core().round, 1);
    EXPECT_EQ(run.core().roundl, 1);
}

// Where a transition starts from.
enum class From { InLobby, Playing, Pausing, Won, Lost };

// Brings a fresh run to the starting state by the ordinary route through the lobby. Won and Lost
// are both the Result state and differ in how the round was ended.
void Reach(GameRun& run, From from) {
    switch (from) {
        case From::InLobby:
            run.ToLobby();
            break;
        case From::Playing:
            run.ToPlaying();
            break;
        case From::Pausing:
            run.ToPlaying();
            run.Run("call ButtonPauseWindow");
            break;
        case From::Won:
        case From::Lost:
            run.ToPlaying();
            run.EndRound(from == From::Won ? ResultState::Win : ResultState::Lose);
            break;
    }
    // Drops what was reported on the way, Intro and InLobby among it, so that a following
    // TakeStates sees just what the trigger causes.
    run.TakeLines();
}

struct Transition {
    const char* name;
    From from;
    const char* trigger;  // driver commands
    bool throughCurtain;  // the state changes only once the curtain has closed
    GameState to;
    // Proceeding after a win goes from 1 to 2, a retry keeps the number, and quitting to the lobby
    // leaves it at 1.
    int round;  // the round number afterwards
};

void PrintTo(const Transition& c, std::ostream* out) {
    *out << c.name;
}

class StateTransition : public testing::TestWithParam<Transition> {};

TEST_P(StateTransition, FollowsItsTrigger) {
    const Transition& t = GetParam();
    GameRun run;
    Reach(run, t.from);
    // Kept so that the curtain cases can show that the trigger alone has not changed the state
    // yet.
    const GameState before = run.core().gameState;
    run.Run(t.trigger);
    if (t.throughCurtain) {
        run.Run("frames 1");  // a play lands in the frame's animation step
        EXPECT_EQ(run.core().gameState, before) << "changed before the curtain closed";
        EXPECT_TRUE(run.core().curtainAnim->IsInState("Show"));
        run.Run("until " + game::GameStateName(t.to) + " 5");
        // The new state is entered as the curtain turns from closing to opening, so the scene is
        // swapped while it is covered.
        EXPECT_TRUE(run.core().curtainAnim->IsInState("Hide"));
    }
    EXPECT_EQ(run.core().gameState, t.to);
    // Comparing the whole list also catches a detour: a second state entered on the way would fail
    // here even if the last one were right.
    EXPECT_EQ(run.TakeStates(), Strings{game::GameStateName(t.to)});
    EXPECT_EQ(run.core().round, t.round);
}

// The cases without the curtain are those into and out of the pause; they must take effect within
// the trigger command itself, as no further frame is run before the check.
INSTANTIATE_TEST_SUITE_P(
    AllTriggers, StateTransition,
    testing::Values(
        Transition{"StartButton", From::InLobby, "call ButtonStartGame", true, GameState::Ready, 1},
        Transition{"PauseButton", From::Playing, "press btnPause", false, GameState::Pausing, 1},
        Transition{"BackInPlay", From::Playing, "back", false, GameState::Pausing, 1},
        Transition{"FocusLoss", From::Playing, "focus off", false, GameState::Pausing, 1},
        Transition{"AppPause", From::Playing, "pause on", false, GameState::Pausing, 1},
        Transition{"Continue", From::Pausing, "press ButtonPauseContinue", false,
                   GameState::Playing, 1},
        Transition{"BackInPause", From::Pausing, "back", false, GameState::Playing, 1},
        Transition{"PauseQuit", From::Pausing, "press ButtonPauseQuit", true, GameState::InLobby,
                   1},
        Transition{"Proceed", From::Won, "press ButtonProceedRound", true, GameState::Ready, 2},
        Transition{"Retry", From::Lost, "press ButtonRetryRound", true, GameState::Ready, 1},
        Transition{"Quit", From::Won, "press ButtonQuitRound", true, GameState::InLobby, 1},
        // The pause window's quit has no guard: it leaves from any state.
        Transition{"PauseQuitFromResult", From::Lost, "call ButtonPauseQuit", true,
                   GameState::InLobby, 1}),
    testsupport::CaseName{});

TEST(StateFlow, ReadyBecomesPlayingWhenTheBannerEnds) {
    GameRun run;
    run.ToLobby();
    run.Run("call ButtonStartGame\nuntil Ready 5");
    engine::Animator& banner = *run.object("roundCount").GetComponent<engine::Animator>();
    int frames = 0;
    // The bound of 600 frames keeps a banner that never ends from hanging the test; the assertion
    // after the loop then reports it.
    while (!banner.IsInState("End") && frames < 600) {
        EXPECT_EQ(run.core().gameState, GameState::Ready);
        run.Run("frames 1");
        ++frames;
    }
    ASSERT_TRUE(banner.IsInState("End"));
    EXPECT_GT(frames, 30) << "the banner should be seen for a while";
    // The routine sees "End" in the next frame's routine pass.
    EXPECT_EQ(run.core().gameState, GameState::Ready);
    // This one frame lets the waiting routine notice the ended banner; the state, the hidden
    // banner and the pause button all change in it.
    run.Run("frames 1");
    EXPECT_EQ(run.core().gameState, GameState::Playing);
    EXPECT_FALSE(run.object("roundCount").activeSelf());
    EXPECT_TRUE(run.object("btnPause").activeSelf());
    EXPECT_TRUE(run.object("timeBase").activeSelf());
}

// One way for a round to end and what the result screen and the opponent must then show.
struct RoundEnd {
    const char* name;
    ResultState result;
    const char* resultAnimation;
    bool retryIcon;
    int face;  // -1: not fixed (the rest of a timed-out step may roll the opponent again)
    const char* head;
};

void PrintTo(const RoundEnd& c, std::ostream* out) {
    *out << c.name;
}

class RoundEnding : public testing::TestWithParam<RoundEnd> {};

TEST_P(RoundEnding, ShowsTheResultScreen) {
    const RoundEnd& e = GetParam();
    GameRun run;
    run.ToPlaying();
    // Clears the states passed on the way to Playing, so that Result has to be the single one
    // reported next.
    run.TakeLines();
    run.EndRound(e.result);
    EXPECT_EQ(run.TakeStates(), Strings{"Result"});
    EXPECT_EQ(run.core().resultState, e.result);
    EXPECT_TRUE(run.object("resultUI").activeSelf());
    EXPECT_FALSE(run.object("btnPause").activeSelf());
    EXPECT_TRUE(run.core().resultAnim->IsInState(e.resultAnimation));
    // The icon belongs to the rounds that were not won: a time-out counts like a loss here.
    EXPECT_EQ(run.object("retryIconNn").activeSelf(), e.retryIcon);
    // A negative face means that the case leaves it open, so only Win and Lose compare it.
    if (e.face >= 0) {
        EXPECT_EQ(run.core().faceNum, e.face);
    }
    EXPECT_TRUE(run.core().enemyHead->IsInState(e.head));
    // The duel no longer runs.
    const float rate = run.core().winningRate;
    run.Run("seconds 1");
    // Compared exactly, without a tolerance: a single step of the duel during that second, however
    // small, would show up.
    EXPECT_EQ(run.core().winningRate, rate);
    EXPECT_EQ(run.core().gameState, GameState::Result);
}

// The head shows the opponent's side of the result: Tired when the player wins, Well when the
// player loses or runs out of time.
INSTANTIATE_TEST_SUITE_P(
    AllResults, RoundEnding,
    testing::Values(RoundEnd{"Win", ResultState::Win, "LimitedWin", false, 2, "Tired"},
                    RoundEnd{"Lose", ResultState::Lose, "LimitedLose", true, 1, "Well"},
                    RoundEnd{"TimeOut", ResultState::TimeOut, "LimitedTimeOver", true, -1, "Well"}),
    testsupport::CaseName{});

// The round before is lost on purpose. It leaves face 1, the head at Well, the result screen open
// and the retry icon on, so the checks below prove a real reset and not just untouched starting
// values.
TEST(StateFlow, ReadySetsUpAFreshRound) {
    GameRun run;
    run.ToPlaying();
    run.EndRound(ResultState::Lose);
    run.Run("press ButtonRetryRound\nuntil Ready 5");
    const game::GameCore& core = run.core();
    EXPECT_EQ(core.gameTime, 0);
    EXPECT_EQ(core.enemyActingTime, 0);
    // The even position between the two arms. 0.5 has an exact binary form, so plain equality is
    // enough.
    EXPECT_EQ(core.winningRate, 0.5f);
    EXPECT_EQ(core.faceNum, 0);
    EXPECT_EQ(core.maxGameTime, 30);
    // The retry keeps the round number, so the banner counts 1 again and not 2.
    EXPECT_EQ(core.roundCountText->text(), "Round 1/3");
    for (const char* shown : {"battleUI", "battleFrame", "roundCount", "crowd", "tutorialUI"}) {
        EXPECT_TRUE(run.object(shown).activeSelf()) << shown;
    }
    // The result screen and the retry icon are left over from the lost round and must go. The
    // pause button and the time display stay off until the banner has ended and Playing begins.
    for (const char* hidden : {"lobbyBack", "lobbyUI", "pauseUI", "resultUI", "retryIconNn",
                               "btnPause", "timeBase", "roundCountPowerUpMsg"}) {
        EXPECT_FALSE(run.object(hidden).activeSelf()) << hidden;
    }
    EXPECT_TRUE(core.enemyHead->IsInState("None"));
    EXPECT_TRUE(core.battleFrameEnemyAnim->IsInState("Progress"));
    // The frame's animation is used as a gauge: its place in Progress matches the winning rate, so
    // a rate of 0.5 puts it halfway.
    EXPECT_FLOAT_EQ(core.battleFrameEnemyAnim->normalizedTime(), 0.5f);
}

}  // namespace
}  // namespace gametest
