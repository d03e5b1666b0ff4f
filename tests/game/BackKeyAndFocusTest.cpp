// The back key in every state, the lobby's quit window, and pausing on focus loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRun.h"

namespace gametest {
namespace {

using game::GameState;
using game::ResultState;
using Strings = std::vector<std::string>;

// Drives a game into a chosen state, feeds it an interruption as a script, and reads the driver's
// output lines to see which states were entered and whether a pause or a quit was reported. Reach
// supplies the starting state for Interruption, whose single body serves both the back key and the
// focus cases. LobbyBackKey covers the lobby separately, because there the time between presses
// decides the outcome. TakeLines hands over what has gathered since the last call, so the lines of
// the setup must be taken before the script under test runs.
bool Has(const Strings& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Brings a fresh game into `state`, with no routine left that would change it by itself.
void Reach(GameRun& run, GameState state) {
    switch (state) {
        case GameState::Intro:
            run.Run("frames 1");
            break;
        case GameState::InLobby:
            run.ToLobby();
            break;
        case GameState::Ready:
            run.ToLobby();
            run.Run("call ButtonStartGame\nuntil Ready 5");
            break;
        case GameState::Playing:
            run.ToPlaying();
            break;
        case GameState::Pausing:
            run.ToPlaying();
            run.Run("call ButtonPauseWindow");
            break;
        case GameState::Result:
            run.ToPlaying();
            run.EndRound(ResultState::Lose);
            break;
    }
    // ASSERT_EQ returns from the function it stands in, so Reach has to return void. A failure
    // ends Reach but not the test that called it.
    ASSERT_EQ(run.core().gameState, state);
    // Without this the setup's own "STATE Pausing" or "STATE Result" would be counted among the
    // states the command entered.
    run.TakeLines();
}

struct Case {
    const char* name;
    GameState state;
    const char* command;
    Strings states;  // states entered by the command
    // Expected only where losing focus or being paused stops a running round. The back key also
    // enters Pausing, but without this log line.
    bool logsPause;
};

// GoogleTest finds this overload through the namespace of Case and prints the name in failure
// messages instead of the raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class Interruption : public testing::TestWithParam<Case> {};

TEST_P(Interruption, ActsOnlyWhereItShould) {
    const Case& c = GetParam();
    GameRun run;
    Reach(run, c.state);
    run.Run(c.command);
    const Strings lines = run.TakeLines();
    Strings states;
    for (const std::string& line : lines) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // "STATE Pausing" then yields "Pausing" from index 6.
        if (line.rfind("STATE ", 0) == 0) {
            states.push_back(line.substr(6));
        }
    }
    // The whole list is compared in order: an empty expectation forbids every state change, and
    // entering Pausing twice fails as well.
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(Has(lines, "LOG INFO Pause"), c.logsPause);
    // Holds for the lobby case too, since a single back press there only opens the quit window.
    EXPECT_FALSE(Has(lines, "QUIT"));
}

INSTANTIATE_TEST_SUITE_P(
    BackKey, Interruption,
    testing::Values(Case{"Intro", GameState::Intro, "back", {}, false},
                    Case{"Ready", GameState::Ready, "back", {}, false},
                    Case{"Result", GameState::Result, "back", {}, false},
                    Case{"Playing", GameState::Playing, "back", {"Pausing"}, false},
                    Case{"Pausing", GameState::Pausing, "back", {"Playing"}, false},
                    Case{"InLobbyOnce", GameState::InLobby, "back", {}, false}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// BothPlaying sends two signals but expects one Pausing, because the second finds the game paused
// already. FocusBackPausing waits five more frames to show that regaining focus does not resume
// the round by itself.
INSTANTIATE_TEST_SUITE_P(
    FocusAndPause, Interruption,
    testing::Values(
        Case{"FocusLostPlaying", GameState::Playing, "focus off", {"Pausing"}, true},
        Case{"PausedPlaying", GameState::Playing, "pause on", {"Pausing"}, true},
        Case{"BothPlaying", GameState::Playing, "focus off\npause on", {"Pausing"}, true},
        Case{"FocusLostPausing", GameState::Pausing, "focus off", {}, false},
        Case{"FocusBackPausing", GameState::Pausing, "focus on\npause off\nframes 5", {}, false},
        Case{"FocusLostLobby", GameState::InLobby, "focus off\npause on", {}, false},
        Case{"FocusLostReady", GameState::Ready, "focus off\npause on", {}, false},
        Case{"FocusLostResult", GameState::Result, "focus off\npause on", {}, false}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

struct QuitWindow {
    const char* name;
    const char* presses;
    bool quits;
};

void PrintTo(const QuitWindow& c, std::ostream* out) {
    *out << c.name;
}

class LobbyBackKey : public testing::TestWithParam<QuitWindow> {};

TEST_P(LobbyBackKey, QuitsOnASecondPressWithinOneSecond) {
    const QuitWindow& q = GetParam();
    GameRun run;
    run.ToLobby();
    run.TakeLines();
    run.Run(q.presses);
    EXPECT_EQ(Has(run.TakeLines(), "QUIT"), q.quits);
}

// At 60 frames a second JustInside waits 57 frames, just short of the limit, while TooSlow waits
// 72 and finds the window closed.
INSTANTIATE_TEST_SUITE_P(
    Presses, LobbyBackKey,
    testing::Values(QuitWindow{"Quick", "back\nseconds 0.5\nback", true},
                    QuitWindow{"JustInside", "back\nseconds 0.95\nback", true},
                    QuitWindow{"TooSlow", "back\nseconds 1.2\nback", false},
                    // A late second press opens a new window, which a third press uses.
                    QuitWindow{"SlowThenQuick", "back\nseconds 1.2\nback\nseconds 0.3\nback",
                               true}),
    [](const testing::TestParamInfo<QuitWindow>& info) { return info.param.name; });

TEST(LobbyBackKey, TheWindowClosesAfterOneSecond) {
    GameRun run;
    run.ToLobby();
    run.Run("back");
    EXPECT_TRUE(run.core().isFirstBackButton);
    // The frame of the press already takes its own time off the window: 1 - 1/60, about 0.983.
    EXPECT_NEAR(run.core().timeBackButton, 1.0f - 1.0f / 60, 1e-5);
    run.Run("seconds 0.9");
    EXPECT_TRUE(run.core().isFirstBackButton);
    // About 0.083 s is left after the 0.9 s above, so another 0.2 s carries the timer past zero
    // and clears the flag.
    run.Run("seconds 0.2");
    EXPECT_FALSE(run.core().isFirstBackButton);
}

}  // namespace
}  // namespace gametest
