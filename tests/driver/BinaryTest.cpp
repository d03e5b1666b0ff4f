// The built armwrestle-run as tools use it: options, exit statuses, errors and determinism, on
// the real game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "Driver/TemporaryFolder.h"
#include "DriverHarness.h"
#include "JsonCheck.h"
#include "ScriptErrorCases.h"
#include "Scripts/StorePages.h"
#include "support/Files.h"

namespace driver_test {
namespace {

// Each test starts the built program through RunBinary, mostly with script text on its standard
// input, and judges it only by exit status, transcript and standard error. Status 0 means the
// script ran to its end, 1 that a command failed or the transcript was lost, and 2 that the
// options or the input were refused before any run. LinesStartingWith picks out transcript lines
// by their first word, and DumpInt reads numbers from the DUMP line that a script's dump command
// writes. Scripts are written inline, read from the scripts folder or, for the restless player,
// generated from a seed.
const std::string kDemo = std::string(ARMWRESTLE_TEST_DIR) + "/scripts/demo.txt";

TEST(Binary, BadOptionsPrintUsageAndExitTwo) {
    // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold, so it must be refused
    // and not wrap round to 0. The last case is refused because a run takes a single script.
    const std::vector<std::vector<std::string>> cases = {
        {"--seed"},
        {"--seed", "x"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--screen", "50x50"},
        {"--screen", "1080"},
        {"--screen", "1080x20000"},
        {"--language", "Klingon"},
        {"--platform", "windows"},
        {"--input", "pen"},
        {"--games-service", "maybe"},
        {"--frame", "0"},
        {"--frame", "nan"},
        {"--frame", "1"},
        {"--bogus"},
        {"one.txt", "two.txt"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.back());
        const RunResult result = RunBinary(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("usage: armwrestle-run"), std::string::npos) << result.err;
        // Usage shown for an error goes to standard error alone, so a tool that reads the
        // transcript gets nothing it could mistake for output.
        EXPECT_EQ(result.out, "");
    }
}

// A button that is there but cannot be pressed now only warns, as the game would ignore the
// press: hidden, or covered by a window open over it (the greeting letter, a service screen).
TEST(Binary, APressOnAHiddenOrCoveredButtonWarnsAndReachesNothing) {
    struct Case {
        const char* what;
        const char* script;
        const char* warning;
        std::size_t buttonSounds;  // of the presses that did reach a button
    };
    // The second script first presses letterBtnOK to close the greeting. That press does reach its
    // button, hence one sound there and none in the other cases.
    const Case cases[] = {
        {"under the greeting letter", "until InLobby 10\nseconds 1\npress lobbyBtnStart\n",
         "LOG WARNING not pressable: lobbyBtnStart (covered)", 0},
        {"under the achievements screen",
         "until InLobby 10\nseconds 1\npress letterBtnOK\nseconds 0.5\n"
         "call ShowAchievementsUI\nframes 2\npress ButtonRateTheGame\n",
         "LOG WARNING not pressable: ButtonRateTheGame (covered)", 1},
        {"hidden", "until InLobby 10\nseconds 1\npress ButtonPauseContinue\n",
         "LOG WARNING not pressable: ButtonPauseContinue", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two frames give a press that wrongly got through time to show its effect before the
        // dump.
        const RunResult run = RunBinary({}, std::string(c.script) + "frames 2\ndump\n");
        ASSERT_EQ(run.status, 0) << run.err;
        // Comparing the whole list makes a repeated or additional warning fail as well as a
        // missing one.
        EXPECT_EQ(LinesStartingWith(run.out, "LOG WARNING"), std::vector<std::string>{c.warning});
        // A press that reaches ButtonRateTheGame opens a store page, so the absence of URL lines
        // shows the covering screen held. The InLobby check below does the same for lobbyBtnStart.
        EXPECT_EQ(LinesStartingWith(run.out, "URL").size(), 0u);
        EXPECT_EQ(LinesStartingWith(run.out, "SOUND Button").size(), c.buttonSounds) << run.out;
        EXPECT_NE(run.out.find("\"state\":\"InLobby\""), std::string::npos);
    }
}

TEST(Binary, EmptyScriptSucceeds) {
    // No argument and "-" both mean that the script comes from standard input, which is empty
    // here.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"-"}}) {
        const RunResult result = RunBinary(args, "");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
    }
}

TEST(Binary, LostTranscriptOrClosedInputIsAClearFailure) {
    struct Case {
        const char* what;
        Streams streams;
        int status;
        const char* message;
    };
    // On Linux each write to /dev/full fails as if the disk had no space left. The script has run
    // by then, so that case ends with 1, while a closed input leaves nothing to run and ends with
    // 2.
    const Case cases[] = {
        {"output to a full disk",
         {.output = "/dev/full", .inputClosed = false},
         1,
         "could not write the transcript"},
        {"input closed", {.output = {}, .inputClosed = true}, 2, "standard input is closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult result = RunBinary({}, "frames 3\ndump\n", c.streams);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

TEST(Binary, HelpPrintsUsage) {
    const RunResult result = RunBinary({"--help"});
    // Help that was asked for is a success and goes to standard output, unlike the usage printed
    // for bad options.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out.starts_with("usage: armwrestle-run")) << result.out;
}

TEST(Binary, MalformedLinesFailNamingTheLine) {
    for (const auto& c : ScriptErrorCases()) {
        // Only the first 60 characters label the case, which keeps a long script out of the
        // failure message; substr accepts shorter scripts as they are.
        SCOPED_TRACE(c.script.substr(0, 60));
        const RunResult result = RunBinary({}, c.script);
        EXPECT_EQ(result.status, 1);
        // The line number has to open the message, so nothing else may be written to standard
        // error before it.
        EXPECT_TRUE(result.err.starts_with("line " + std::to_string(c.line) + ": ")) << result.err;
        EXPECT_NE(result.err.find(c.why), std::string::npos) << result.err;
    }
}

// Before the first command the game has run its start-up frame: it is in the intro, not in the
// state it was built with.
TEST(Binary, TheFirstCommandSeesTheGameStarted) {
    // The second command is meant to fail: two seconds without a press do not lead from the intro
    // to a duel. Its error and the dump before it together show which state the game started in.
    const RunResult result = RunBinary({}, "dump\nuntil Playing 2\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.starts_with("STATE Intro\nDUMP {\"frame\":1,")) << result.out;
    EXPECT_NE(result.out.find("\"state\":\"Intro\""), std::string::npos) << result.out;
    EXPECT_TRUE(result.err.starts_with("line 2: until Playing: the state is still ")) << result.err;
}

TEST(Binary, ADayOfTinyFramesIsRefusedBeforeItRuns) {
    // 86400 seconds at 0.001 seconds a frame make 86,400,000 frames, over the limit of 10,000,000
    // for one command.
    const RunResult result = RunBinary({"--frame", "0.001"}, "seconds 86400\ndump\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "line 1: seconds: S makes 86400000 frames, more than the 10000000 one command may "
              "run, got \"86400\"\n");
    // A failed command ends the script, so the dump on the second line must not have run.
    EXPECT_EQ(LinesStartingWith(result.out, "DUMP ").size(), 0u);
}

TEST(Binary, BinaryGarbageFailsCleanly) {
    std::string garbage;
    std::uint32_t bits = 99;
    for (int i = 0; i < 256 * 1024; ++i) {
        // Unsigned arithmetic wraps at 2^32 by definition, and the fixed start makes the garbage
        // the same in each run. The top byte is used because the low bits of such a generator
        // repeat quickly. The first step gives 99 * 1664525 + 1013904223 = 1178692198, whose top
        // byte is 70, the letter F.
        bits = bits * 1664525u + 1013904223u;
        garbage += static_cast<char>(bits >> 24);
    }
    const RunResult result = RunBinary({}, garbage);
    EXPECT_EQ(result.status, 1);
    // The "line " prefix shows that the script reader turned the bytes down; a crash would leave
    // no such message.
    EXPECT_TRUE(result.err.starts_with("line ")) << result.err;
}

TEST(Binary, SameSeedAndScriptGiveTheSameBytes) {
    const RunResult first = RunBinary({"--seed", "7", kDemo});
    const RunResult second = RunBinary({"--seed", "7", kDemo});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);

    bool anyDiffers = false;
    // One other seed might give the same transcript by chance, so it is enough that one of four
    // differs. Once a difference is found, the || skips the remaining runs.
    for (const char* seed : {"8", "9", "10", "11"}) {
        anyDiffers = anyDiffers || RunBinary({"--seed", seed, kDemo}).out != first.out;
    }
    EXPECT_TRUE(anyDiffers);
}

TEST(Binary, DemoReachesTheDuelAndDumpsValidJson) {
    const RunResult result = RunBinary({kDemo});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("STATE InLobby\n"), std::string::npos);
    EXPECT_NE(result.out.find("STATE Playing\n"), std::string::npos);
    const auto dumps = LinesStartingWith(result.out, "DUMP ");
    ASSERT_EQ(dumps.size(), 1u);
    // The first five characters are the "DUMP " prefix, which is not part of the JSON.
    EXPECT_TRUE(IsValidJson(dumps[0].substr(5))) << dumps[0];
    for (const char* field :
         {"\"frame\":", "\"time\":", "\"state\":", "\"store\":{", "\"active\":{", "\"texts\":{"}) {
        EXPECT_NE(dumps[0].find(field), std::string::npos) << field;
    }
}

TEST(Binary, DataFolderKeepsTheStoreBetweenRuns) {
    const driver::TemporaryFolder data;
    const std::vector<std::string> args = {"--data", data.path().string()};
    // The first run must have ended before the second starts, since one copy at a time may use a
    // data folder. The second script sets nothing, so its 4321 can only come from the folder.
    ASSERT_EQ(RunBinary(args, "set HighScore 4321\n").status, 0);
    const RunResult again = RunBinary(args, "dump\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("\"HighScore\":4321"), std::string::npos) << again.out;
}

TEST(Binary, EveryOptionIsAcceptedAndTheFrameLengthHolds) {
    // At the default 1/60 of a second the same script would run about 60 frames and not 50, so the
    // count below proves that --frame was applied.
    const RunResult mouse = RunBinary({"--input", "mouse", "--screen", "720x1280", "--frame",
                                       "0.02", "--language", "Korean", "--platform", "ios"},
                                      "seconds 1\ndump\n");
    ASSERT_EQ(mouse.status, 0) << mouse.err;
    const auto dumps = LinesStartingWith(mouse.out, "DUMP ");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(DumpInt(dumps[0], "frame"), 1 + 50);  // the start-up frame, then one second
    EXPECT_NE(dumps[0].find("\"devModeNotice\":false"), std::string::npos) << dumps[0];

    const RunResult dev = RunBinary({"--dev"}, "seconds 1\ndump\n");
    ASSERT_EQ(dev.status, 0) << dev.err;
    EXPECT_NE(dev.out.find("\"devModeNotice\":true"), std::string::npos) << dev.out;
}

// The driver's screen is the play area: on a 9:21 one the lobby's corner buttons are pressed
// where they are drawn, in the screen's corners.
TEST(Binary, TheCornerButtonsOfATallScreenTakeTheirPresses) {
    // The greeting letter covers the lobby at first, so its OK button has to be pressed before the
    // corner buttons can be reached.
    const RunResult run = RunBinary({"--screen", "540x1260", "--platform", "ios"},
                                    "until InLobby 10\nseconds 1\npress letterBtnOK\n"
                                    "seconds 0.5\npress ButtonRateTheGame\n"
                                    "press btnSound0\nframes 2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The platform option decides which store page opens; with ios it must be GameIos, and only
    // once.
    EXPECT_EQ(LinesStartingWith(run.out, "URL "),
              std::vector<std::string>{std::string("URL ") + StorePages::GameIos});
    // The letter's OK, the rate button, then the sound toggle's click, muted by its own press.
    EXPECT_EQ(LinesStartingWith(run.out, "SOUND Button"),
              (std::vector<std::string>{"SOUND Button pitch=1 volume=1 muted=0",
                                        "SOUND Button pitch=1 volume=1 muted=0",
                                        "SOUND Button pitch=1 volume=1 muted=1"}));
    const auto dumps = LinesStartingWith(run.out, "DUMP ");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(DumpInt(dumps[0], "Sound"), 0);
    EXPECT_NE(dumps[0].find("\"btnSound0/Off\":true"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("\"btnSound1/On\":false"), std::string::npos) << dumps[0];
}

}  // namespace
}  // namespace driver_test

namespace driver_test {
namespace {

// Whole games played from the scripts in tests/driver/scripts, as a player would play them.
TEST(Binary, IdlePlayerLosesTheRound) {
    // The script's text is fed through standard input here, whereas the demo is passed as a file
    // name.
    const RunResult run = RunBinary({}, testsupport::ReadFile(std::string(ARMWRESTLE_TEST_DIR) +
                                                              "/scripts/idle_round_lost.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto dumps = LinesStartingWith(run.out, "DUMP ");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find("\"state\":\"Result\""), std::string::npos);
    EXPECT_NE(dumps[0].find("\"resultState\":\"Lose\""), std::string::npos);
    EXPECT_NE(dumps[0].find("\"retryIconNn\":true"), std::string::npos);
    // A lost round leaves DefeatLevel at 0; in the next test each of three wins adds one.
    EXPECT_EQ(DumpInt(dumps[0], "DefeatLevel"), 0);
}

TEST(Binary, ThreeWonRoundsOfEasyUnlockNormal) {
    const RunResult run =
        RunBinary({}, testsupport::ReadFile(std::string(ARMWRESTLE_TEST_DIR) +
                                            "/scripts/three_wins_unlock_normal.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    // Each finished round enters Result once, so a round lost and played again would make this
    // more than three.
    EXPECT_EQ(LinesStartingWith(run.out, "STATE Result").size(), 3u);
    const auto dumps = LinesStartingWith(run.out, "DUMP ");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find("\"state\":\"InLobby\""), std::string::npos);
    EXPECT_EQ(DumpInt(dumps[0], "DefeatLevel"), 3);
    // Mode 2 must be both unlocked and selected, and the lobby must show modeMedium in place of
    // modeEasy.
    EXPECT_EQ(DumpInt(dumps[0], "UnlockedMode"), 2);
    EXPECT_EQ(DumpInt(dumps[0], "CurrentMode"), 2);
    EXPECT_NE(dumps[0].find("\"modeMedium\":true"), std::string::npos);
    EXPECT_NE(dumps[0].find("\"modeEasy\":false"), std::string::npos);
}

}  // namespace
}  // namespace driver_test

namespace driver_test {
namespace {

// A restless player: thousands of presses, taps, touches, back keys and focus changes in random
// order, wherever they land. The game must keep running and end in a state it can dump.
std::string RestlessPlayerScript(unsigned seed) {
    // A picked button may well be hidden or covered at that moment. Such a press only logs a
    // warning, so the script still runs to its end.
    static const char* const kButtons[] = {
        "lobbyBtnStart",       "lobbyBtnPrev",    "lobbyBtnNext",       "btnPause",
        "ButtonPauseContinue", "ButtonPauseQuit", "ButtonProceedRound", "ButtonRetryRound",
        "ButtonQuitRound",     "letterBtnOK",     "LetterGreetings",    "etcBtnOK",
        "messageBtnNo",        "messageBtnYes"};
    std::mt19937 pick(seed);
    // The remainder gives 0 to n - 1, so n must be above zero.
    auto below = [&pick](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
    std::string script = "until InLobby\n";
    bool resting = false;
    for (int i = 0; i < 3000; ++i) {
        const int roll = below(100);
        // The ranges match the default 1080x1920 screen. The position is drawn on each pass, used
        // or not.
        const std::string where = std::to_string(below(1080)) + " " + std::to_string(below(1920));
        // The limits are cumulative: a roll of 0 to 34 presses a button (35 in 100), 35 to 59 taps
        // (25 in 100), 60 to 62 goes back (3 in 100), and 88 to 99 just lets frames pass.
        if (roll < 35) {
            script += std::string("press ") +
                      kButtons[below(static_cast<int>(std::size(kButtons)))] + "\n";
        } else if (roll < 60) {
            script += "tap " + where + "\n";
        } else if (roll < 63) {
            // At the default frame length 70 frames last about 1.17 seconds.
            script += "back\nframes 70\n";  // never twice within the lobby's quit window
        } else if (roll < 70) {
            script += below(2) == 0 ? "focus off\n" : "focus on\n";
        } else if (roll < 75) {
            script += below(2) == 0 ? "pause on\n" : "pause off\n";
        } else if (roll < 82) {
            script += "taps 20 " + std::to_string(1 + below(5)) + "\n";
        } else if (roll < 88) {
            // The flag makes touch and lift take turns, so a lift always follows a touch. The
            // script may end with the finger still down.
            script += resting ? "lift\n" : "touch " + where + "\n";
            resting = !resting;
        } else {
            script += "frames " + std::to_string(1 + below(90)) + "\n";
        }
    }
    return script + "dump\n";
}

TEST(Binary, RestlessPlayerNeverBreaksTheGame) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // The seed drives both the game and the script, so a failing number is enough to repeat
        // the run.
        const RunResult run =
            RunBinary({"--seed", std::to_string(seed)}, RestlessPlayerScript(seed));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // At least one round must have finished, otherwise the presses might never have got beyond
        // the lobby.
        EXPECT_GT(LinesStartingWith(run.out, "STATE Result").size(), 0u);
        const auto dumps = LinesStartingWith(run.out, "DUMP ");
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_TRUE(IsValidJson(dumps[0].substr(5)));
    }
}

}  // namespace
}  // namespace driver_test
