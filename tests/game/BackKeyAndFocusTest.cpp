// The back key in every state, the lobby's quit window, and pausing on focus loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/CaseName.h"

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
    testsupport::CaseName{});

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
    testsupport::CaseName{});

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

INSTANTIATE_TEST_SUITE_P(
    Presses, LobbyBackKey,
    testing::Values(QuitWindow{"Quick", "back\nseconds 0.5\nback", true},
                    QuitWindow{"JustInside", "back\nseconds 0.95\nback", true},
                    QuitWindow{"TooSlow", "back\nseconds 1.2\nback", false},
                    // A late second press opens a new window, which a third press uses.
                    QuitWindow{"SlowThenQuick", "back\nseconds 1.2\nback\nseconds 0.3\nback",
                               true}),
    testsupport::CaseName{});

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

// A window over the lobby: how it is opened, and its own way to close it.
struct LobbyWindow {
    const char* name;
    const char* open;   // from a fresh start, up to the window standing open
    const char* close;  // its close (or No) button; the service's screens close on a tap
};

void PrintTo(const LobbyWindow& c, std::ostream* out) {
    *out << c.name;
}

class BackOverAWindow : public testing::TestWithParam<LobbyWindow> {};

// What shows over the lobby: the three windows and the service's two screens.
std::vector<bool> Windows(GameRun& run) {
    std::vector<bool> shown;
    for (const char* field :
         {"etcDlg", "letterDlg", "messageDlg", "achievementsOverlay", "leaderboardOverlay"}) {
        shown.push_back(run.object(field).activeSelf());
    }
    return shown;
}

// Opens the window in a fresh game (one game at a time: the game's parts are singletons) and
// closes it with `close`: what then shows, and the lines it printed.
struct Closed {
    std::vector<bool> windows;
    Strings lines;
};

Closed OpenAndClose(GameRun& run, const LobbyWindow& c, const std::string& close) {
    run.Run(c.open);
    EXPECT_EQ(run.core().gameState, GameState::InLobby);
    EXPECT_NE(Windows(run), std::vector<bool>(5, false));
    run.TakeLines();
    run.Run(close + "\nframes 2");
    return {Windows(run), run.TakeLines()};
}

TEST_P(BackOverAWindow, ClosesItAsItsButtonDoesAndDoesNotCountTowardQuitting) {
    const LobbyWindow& c = GetParam();
    const Closed byButton = [&c] {
        GameRun run;
        return OpenAndClose(run, c, c.close);
    }();
    GameRun run;
    const Closed byBack = OpenAndClose(run, c, "back");
    EXPECT_EQ(byBack.windows, byButton.windows);
    EXPECT_EQ(byBack.lines, byButton.lines);
    EXPECT_FALSE(Has(byBack.lines, "QUIT"));
    EXPECT_FALSE(run.core().isFirstBackButton);
    // A press right after is the first of a double press (or closes the window beneath).
    run.Run("seconds 0.3\nback\nframes 2");
    EXPECT_FALSE(Has(run.TakeLines(), "QUIT"));
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, BackOverAWindow,
    testing::Values(
        // A newcomer's lobby opens the greeting letter by itself.
        LobbyWindow{"Letter", "until InLobby 10\nseconds 0.5", "press letterBtnOK"},
        LobbyWindow{"LettersWindow",
                    "set UnlockedMode 1\nuntil InLobby 10\ncall OpenWindow_ETC\nseconds 0.5",
                    "press etcBtnOK"},
        // Back from a letter reread there goes back to the letters window.
        LobbyWindow{"LetterFromTheLettersWindow",
                    "set UnlockedMode 1\nuntil InLobby 10\ncall OpenWindow_ETC\nseconds 0.5\n"
                    "call LetterGreetings\nseconds 0.5",
                    "press letterBtnOK"},
        LobbyWindow{"ResetQuestion",
                    "set UnlockedMode 1\nuntil InLobby 10\ncall ButtonResetGame\nseconds 0.5",
                    "press messageBtnNo"},
        LobbyWindow{"Achievements",
                    "set UnlockedMode 1\nuntil InLobby 10\nseconds 0.5\ncall ShowAchievementsUI\n"
                    "frames 2",
                    "tap 540 960"},
        LobbyWindow{"Leaderboard",
                    "set UnlockedMode 1\nuntil InLobby 10\nseconds 0.5\ncall ShowBoard\nframes 2",
                    "tap 540 960"}),
    testsupport::CaseName{});

TEST(LobbyBackKey, AWindowOpenedInsideTheQuitWindowTakesTheSecondPress) {
    GameRun run;
    run.Run("set UnlockedMode 1\nuntil InLobby 10\nseconds 0.5");
    run.TakeLines();
    run.Run("back\nseconds 0.2\ncall OpenWindow_ETC\nseconds 0.3\nback\nframes 2");
    EXPECT_FALSE(Has(run.TakeLines(), "QUIT"));
    EXPECT_FALSE(run.object("etcDlg").activeSelf());
}

}  // namespace
}  // namespace gametest
