// The curtain, animation-end and delayed-animation routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "GameRun.h"

namespace gametest {
namespace {

using game::GameState;
using Strings = std::vector<std::string>;

TEST(CurtainRoutine, ChangesTheStateInTheFrameTheCurtainIsClosed) {
    GameRun run;
    run.ToLobby();
    engine::Animator& curtain = *run.core().curtainAnim;
    ASSERT_TRUE(curtain.IsInState("None"));
    run.Run("call ButtonStartGame");
    EXPECT_TRUE(curtain.IsInState("None"));  // the play lands in the frame's animation step
    run.Run("frames 1");
    EXPECT_TRUE(curtain.IsInState("Show"));
    int frames = 0;
    bool sawCover = false;
    while (run.core().gameState == GameState::InLobby && frames < 120) {
        // Closed after this frame's animators: the routine acts in the next frame.
        sawCover = curtain.IsInState("Cover");
        run.Run("frames 1");
        ++frames;
    }
    EXPECT_TRUE(sawCover);
    EXPECT_EQ(run.core().gameState, GameState::Ready);
    EXPECT_TRUE(curtain.IsInState("Hide"));
    EXPECT_GT(frames, 10);  // closing takes about a third of a second
    run.Run("seconds 2");
    EXPECT_TRUE(curtain.IsInState("None"));
}

TEST(CurtainRoutine, DoesNotCloseACurtainThatIsNotOpen) {
    GameRun run;
    run.ToLobby();
    engine::Animator& curtain = *run.core().curtainAnim;
    curtain.Play("Hide");
    run.Run("frames 1");
    run.TakeLines();
    run.core().StartCurtainCoroutine(GameState::Ready);
    EXPECT_TRUE(curtain.IsInState("Hide"));
    run.Run("seconds 3");
    // The curtain opened on its own and nobody closed it: the routine is still waiting.
    EXPECT_TRUE(curtain.IsInState("None"));
    EXPECT_EQ(run.core().gameState, GameState::InLobby);
    EXPECT_EQ(run.TakeStates(), Strings{});
    // Once something closes it, the waiting routine does its change.
    curtain.Play("Show");
    run.Run("until Ready 2");
}

TEST(CurtainRoutine, EachStartPressRunsItsOwnRoutine) {
    GameRun run;
    run.ToLobby();
    run.TakeLines();
    run.Run("call ButtonStartGame\nframes 2\ncall ButtonStartGame\nuntil Playing 10");
    EXPECT_EQ(run.TakeStates(), (Strings{"Ready", "Ready", "Playing", "Playing"}));
    // No routine is left waiting to take over the next closing of the curtain.
    run.EndRound(game::ResultState::Win);
    run.Run("press ButtonQuitRound\nuntil InLobby 5\nseconds 1");
    EXPECT_EQ(run.TakeStates(), (Strings{"Result", "InLobby"}));
}

TEST(DelayedAnimation, PlaysTheStateOnceTheTimeHasPassed) {
    GameRun run;
    run.ToPlaying();
    run.Run("call ButtonPauseWindow");  // the crowd keeps its mood while paused
    engine::Animator& crowd = *run.core().crowdAnim;
    const float start = run.world().time.time;
    run.core().PlayAnimationAfterTime(&crowd, "Wild", 0.5f);
    while (!crowd.IsInState("Wild") && run.world().time.time - start < 2) {
        run.Run("frames 1");
    }
    const float waited = run.world().time.time - start;
    EXPECT_GE(waited, 0.5f);
    EXPECT_LT(waited, 0.5f + 2.0f / 60.0f);
}

}  // namespace
}  // namespace gametest
