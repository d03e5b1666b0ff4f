// The flow buttons' guards, and what the driver sees of the game through its hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace gametest {
namespace {

using game::GameState;
using game::ResultState;
using Strings = std::vector<std::string>;

// The first press raises the flag and the three later tries, a second retry, a proceed and a quit,
// leave no trace: one Ready and one Playing follow, and the round number stays 1.
TEST(DoublePress, OneResultButtonPressPerRound) {
    GameRun run;
    run.ToPlaying();
    run.EndRound(ResultState::Lose);
    // Drops what was logged on the way to the loss, so the states taken at the end begin with the
    // retry.
    run.TakeLines();
    EXPECT_FALSE(run.ui().preventDoubleClickFlag);
    run.Run("press ButtonRetryRound");
    EXPECT_TRUE(run.ui().preventDoubleClickFlag);
    run.Run("press ButtonRetryRound\ncall ButtonProceedRound\ncall ButtonQuitRound");
    run.Run("until Ready 5");
    EXPECT_FALSE(run.ui().preventDoubleClickFlag);  // the new round takes presses again
    // The extra second gives a wrongly accepted press time to show up as a further state.
    run.Run("until Playing 5\nseconds 1");
    EXPECT_EQ(run.TakeStates(), (Strings{"Ready", "Playing"}));
    EXPECT_EQ(run.core().round, 1);
}

TEST(DoublePress, QuittingKeepsTheGuardUntilTheNextRound) {
    GameRun run;
    run.ToPlaying();
    run.EndRound(ResultState::Win);
    run.Run("press ButtonQuitRound\nuntil InLobby 5");
    // Arriving in the lobby does not lower the flag; it is down again once the next start has
    // reached Ready.
    EXPECT_TRUE(run.ui().preventDoubleClickFlag);
    // Start only once the curtain is open again: a start routine never closes a moving curtain.
    run.Run("seconds 1\ncall ButtonStartGame\nuntil Ready 5");
    EXPECT_FALSE(run.ui().preventDoubleClickFlag);
}

// A closing or closed curtain takes the presses meant for the screen it is leaving.
TEST(Curtain, ALockedModeCannotBeChosenUnderTheClosingCurtain) {
    GameRun run;
    run.ToLobby();
    // Two frames after Start the curtain is already closing, so the press on Next must not move
    // the choice from mode 1 to the locked one after it.
    run.Run("press lobbyBtnStart\nframes 2\npress lobbyBtnNext\nuntil Ready 5");
    // The fallback of -1 keeps a missing key from passing as mode 1.
    EXPECT_EQ(run.store().GetInt("CurrentMode", -1), 1);
    EXPECT_EQ(run.core()._enemy.Id, 1);
}

TEST(Curtain, ContinueCannotActUnderTheCurtainOfAPauseQuit) {
    GameRun run;
    run.ToPlaying();
    run.Run("press btnPause\nseconds 0.5");
    // Removes the states of the pause itself, so that the list below holds just what follows the
    // quit. A Continue that got through would add a Playing to it.
    run.TakeStates();
    run.Run("press ButtonPauseQuit\nframes 2\npress ButtonPauseContinue\nuntil InLobby 5");
    EXPECT_EQ(run.TakeStates(), (Strings{"InLobby"}));
}

struct Guarded {
    const char* handler;
    GameState state;  // the only state in which it acts
};

void PrintTo(const Guarded& c, std::ostream* out) {
    *out << c.handler;
}

class PauseHandler : public testing::TestWithParam<Guarded> {};

// Calls the handler by name, past any button or curtain, once on the result screen and once in the
// lobby. Neither is the state it acts in, so nothing may change.
TEST_P(PauseHandler, ActsOnlyInItsState) {
    const Guarded& g = GetParam();
    GameRun run;
    run.ToPlaying();
    run.EndRound(ResultState::Lose);
    // Both scripts work on the same run in this order: the first stays on the result screen, the
    // second leaves it for the lobby.
    for (const std::string& script :
         {std::string("frames 1"), std::string("press ButtonQuitRound\nuntil InLobby 5")}) {
        run.Run(script);
        run.TakeLines();
        const GameState before = run.core().gameState;
        // If the run already stood in the handler's own state, the checks below would prove
        // nothing about its guard.
        ASSERT_NE(before, g.state);
        run.Run(std::string("call ") + g.handler + "\nseconds 1");
        EXPECT_EQ(run.core().gameState, before);
        EXPECT_TRUE(run.TakeStates().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Handlers, PauseHandler,
                         testing::Values(Guarded{"ButtonPauseWindow", GameState::Playing},
                                         Guarded{"ButtonPauseContinue", GameState::Pausing}),
                         [](const testing::TestParamInfo<Guarded>& info) {
                             // The handler names consist of letters only, as test names require.
                             return std::string(info.param.handler);
                         });

TEST(PauseButton, DoesNothingWhileAlreadyPaused) {
    GameRun run;
    run.ToPlaying();
    run.Run("call ButtonPauseWindow");
    // Takes away the state logged by the first pause, so a second one would stand alone in the
    // list.
    run.TakeLines();
    run.Run("call ButtonPauseWindow\nframes 1");
    EXPECT_TRUE(run.TakeStates().empty());
    EXPECT_EQ(run.core().gameState, GameState::Pausing);
}

// True means that the name was found, not that the handler acted: the run never reaches Playing,
// yet the pause handlers must return true as well.
TEST(Hooks, CallHandlerKnowsEveryFlowButton) {
    GameRun run;
    const scene::SceneIndex& index = run.session().index();
    for (const char* name : {"ButtonStartGame", "ButtonSelectPrev", "ButtonSelectNext",
                             "ButtonQuitRound", "ButtonProceedRound", "ButtonRetryRound",
                             "ButtonPauseWindow", "ButtonPauseQuit", "ButtonPauseContinue"}) {
        EXPECT_TRUE(index.CallHandler(name)) << name;
    }
    EXPECT_FALSE(index.CallHandler("ButtonNoSuchThing"));
}

TEST(Hooks, TheDumpCarriesTheRound) {
    GameRun run;
    run.ToPlaying();
    // 0.75 has an exact binary form, so the dump can be searched for its plain digits.
    run.core().winningRate = 0.75f;
    run.TakeLines();
    run.Run("dump");
    const Strings lines = run.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& dump = lines[0];
    // The parts are looked for one by one, so their order is left open. The opponent's dice,
    // waiting time and face depend on random draws and are therefore checked by key alone.
    for (const char* part :
         {"\"state\":\"Playing\"", "\"resultState\":\"Win\"", "\"round\":1", "\"roundl\":1",
          "\"winningRate\":0.75", "\"maxGameTime\":30", "\"enemy\":{\"Id\":1,\"Power\":0.002,",
          "\"TrashNumber\":0}", "\"enemyPowerDice\":", "\"enemyActingTime\":", "\"faceNum\":",
          "\"hpmCount\":0", "\"hpmScore\":0", "\"isTimeToShowUnlock\":false",
          "\"isTimeToShowEnding\":false", "\"preventDoubleClickFlag\":false",
          "\"isFirstBackButton\":false", "\"timeBackButton\":0"}) {
        EXPECT_NE(dump.find(part), std::string::npos) << part << " in " << dump;
    }
    EXPECT_EQ(run.session().hooks().stateName(), "Playing");
}

}  // namespace
}  // namespace gametest
