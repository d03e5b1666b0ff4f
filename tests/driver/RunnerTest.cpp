// The script runner on the fixture scene, in this process: what each command does, exactly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Driver/TemporaryFolder.h"
#include "DriverHarness.h"
#include "FixtureScene.h"
#include "JsonCheck.h"
#include "ScriptErrorCases.h"
#include "support/Files.h"

namespace driver_test {
namespace {

// The start-up frame every run begins with, before its first command.
constexpr int kStartUp = 1;

// Runs a script in this process against a newly made fixture scene, so runs share nothing in
// memory. Tests that need a frame cap or additional commands call RunInProcess directly.
RunResult RunFixture(std::string_view script, driver::SessionOptions options = {}) {
    return RunInProcess(fixture::MakeFixtureHooks(), script, options);
}

// The only DUMP line of a run.
std::string OnlyDump(const RunResult& result) {
    // A wrong count fails the test but does not end it, because this function must return a value.
    // With no dump at all the result is an empty string, so front() is never called on an empty
    // vector. The message carries both streams, since a missing dump usually means the script
    // stopped with an error.
    const auto dumps = LinesStartingWith(result.out, "DUMP ");
    EXPECT_EQ(dumps.size(), 1u) << result.out << result.err;
    return dumps.empty() ? std::string() : dumps.front();
}

TEST(Runner, MalformedLinesFailNamingTheLine) {
    for (const auto& c : ScriptErrorCases()) {
        SCOPED_TRACE(c.script.substr(0, 60));
        const RunResult result = RunFixture(c.script);
        EXPECT_EQ(result.status, 1);
        const std::string prefix = "line " + std::to_string(c.line) + ": ";
        EXPECT_TRUE(result.err.starts_with(prefix)) << result.err;
        EXPECT_NE(result.err.find(c.why), std::string::npos) << result.err;
    }
}

TEST(Runner, CommentsAndBlankLinesRunNothing) {
    const RunResult result = RunFixture("# nothing yet\n\n   \t\ndump # a trailing comment\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Still at the start-up frame: comments, blank lines and the dump itself run no frame.
    EXPECT_EQ(DumpInt(OnlyDump(result), "frame"), kStartUp);
}

TEST(Runner, ByteOrderMarkOnlyStartsTheScript) {
    // The mark is a literal of its own because a hex escape takes every hex digit that follows:
    // joined to "frames", the last escape would swallow the f. The d of "dump" below has the same
    // effect.
    const RunResult marked = RunFixture(
        "\xEF\xBB\xBF"
        "frames 3\ndump\n");
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(DumpInt(OnlyDump(marked), "frame"), kStartUp + 3);

    const RunResult later = RunFixture(
        "frames 3\n\xEF\xBB\xBF"
        "dump\n");
    EXPECT_EQ(later.status, 1);
    EXPECT_NE(later.err.find("line 2"), std::string::npos) << later.err;
}

TEST(Runner, EmptyScriptSucceeds) {
    const RunResult result = RunFixture("");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

TEST(Runner, FramesAndSecondsRunWholeFrames) {
    const RunResult result = RunFixture("frames 7\ndump\nseconds 1\ndump\nseconds 0.5\ndump\n");
    const auto dumps = LinesStartingWith(result.out, "DUMP ");
    // An assertion and not an expectation, because the lines below index into the vector.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(DumpInt(dumps[0], "frame"), kStartUp + 7);
    // The frame number runs on across commands. At the default length a second is 60 frames, so
    // the three dumps read 8, 68 and 98.
    EXPECT_EQ(DumpInt(dumps[1], "frame"), kStartUp + 7 + 60);
    EXPECT_EQ(DumpInt(dumps[2], "frame"), kStartUp + 7 + 60 + 30);

    driver::SessionOptions slow;
    // With frames of 0.25 s, one second is 4 frames, which puts the dump at frame 5.
    slow.frameSeconds = 0.25f;
    EXPECT_EQ(DumpInt(OnlyDump(RunFixture("seconds 1\ndump", slow)), "frame"), kStartUp + 4);
}

TEST(Runner, TapIsOneTouchOverTwoFrames) {
    const RunResult result = RunFixture("tap 10 10\ndump\nframes 1\ndump\n");
    const auto dumps = LinesStartingWith(result.out, "DUMP ");
    ASSERT_EQ(dumps.size(), 2u);
    // The tap runs its two frames itself, so the count is already in the first dump. The finger is
    // checked one frame later, when it must be gone.
    EXPECT_EQ(DumpInt(dumps[0], "frame"), kStartUp + 2);
    EXPECT_EQ(DumpInt(dumps[0], "taps"), 1);
    EXPECT_EQ(DumpInt(dumps[0], "clicks"), 0);
    EXPECT_EQ(DumpInt(dumps[1], "fingers"), 0);
}

TEST(Runner, ClickIsTheMouseButtonOverTwoFrames) {
    const std::string dump = OnlyDump(RunFixture("click 10 10\ndump\n"));
    // Same two frames as a tap, but counted as a click only: mouse input must not show up as touch
    // as well.
    EXPECT_EQ(DumpInt(dump, "frame"), kStartUp + 2);
    EXPECT_EQ(DumpInt(dump, "clicks"), 1);
    EXPECT_EQ(DumpInt(dump, "taps"), 0);
}

TEST(Runner, TouchRestsUntilLift) {
    const RunResult result = RunFixture(
        "touch 10 10\nframes 5\ndump\ntap 50 50\nframes 1\ndump\nlift\nframes 1\ndump\n");
    EXPECT_EQ(result.status, 0) << result.err;
    const auto dumps = LinesStartingWith(result.out, "DUMP ");
    ASSERT_EQ(dumps.size(), 3u);
    // Six frames and not five: putting the finger down runs one frame of its own before the
    // `frames 5`.
    EXPECT_EQ(DumpInt(dumps[0], "frame"), kStartUp + 6);
    EXPECT_EQ(DumpInt(dumps[0], "fingers"), 1);
    // One for the resting touch and one for the tap at 50 50. The tap's finger goes up again,
    // which leaves a single finger down until the lift.
    EXPECT_EQ(DumpInt(dumps[1], "taps"), 2);  // the tap beside the resting finger counts too
    EXPECT_EQ(DumpInt(dumps[1], "fingers"), 1);
    EXPECT_EQ(DumpInt(dumps[2], "fingers"), 0);
}

TEST(Runner, TapsSpreadTheRateOverTheSeconds) {
    struct Case {
        std::string script;
        driver::InputKind input;
        int frames, taps, clicks;
    };
    // Frames are the seconds times 60 and touches are the rate times the seconds: 2.5 a second for
    // 2 s gives 5 taps in 120 frames. At 30 a second, two-frame taps fill all 60 frames. Zero
    // seconds is accepted and does nothing. The mouse row must count clicks and no taps.
    const std::vector<Case> cases = {
        {"taps 10 2", driver::InputKind::Touch, 120, 20, 0},
        {"taps 30 1 100 200", driver::InputKind::Touch, 60, 30, 0},  // one tap every 2 frames
        {"taps 2.5 2", driver::InputKind::Touch, 120, 5, 0},
        {"taps 5 1", driver::InputKind::Mouse, 60, 0, 5},
        {"taps 10 0", driver::InputKind::Touch, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        driver::SessionOptions options;
        options.input = c.input;
        const std::string dump = OnlyDump(RunFixture(c.script + "\ndump", options));
        EXPECT_EQ(DumpInt(dump, "frame"), kStartUp + c.frames);
        EXPECT_EQ(DumpInt(dump, "taps"), c.taps);
        EXPECT_EQ(DumpInt(dump, "clicks"), c.clicks);
    }
}

TEST(Runner, PressClicksAVisibleButtonWithTheConfiguredInput) {
    for (const auto input : {driver::InputKind::Touch, driver::InputKind::Mouse}) {
        driver::SessionOptions options;
        options.input = input;
        const RunResult result = RunFixture("until InLobby\npress btnStart\ndump", options);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::string dump = OnlyDump(result);
        EXPECT_NE(dump.find("\"state\":\"Playing\""), std::string::npos) << dump;
        // The same press reaches the game as a touch or as a mouse click, depending on
        // options.input, and exactly once.
        EXPECT_EQ(DumpInt(dump, input == driver::InputKind::Touch ? "taps" : "clicks"), 1);
        // A second line here would mean that one press had started the game twice.
        EXPECT_EQ(LinesStartingWith(result.out, "STATE Playing").size(), 1u);
    }
}

TEST(Runner, PressWarnsAndGoesOnWhenTheButtonCannotBePressed) {
    // Switched off is not pressable, not covered: nothing lies over it.
    for (const std::string name : {"btnHidden", "btnLocked", "btnSwitchedOff"}) {
        const RunResult result = RunFixture("press " + name + "\ndump");
        EXPECT_EQ(result.status, 0);
        EXPECT_NE(result.out.find("LOG WARNING not pressable: " + name + "\n"), std::string::npos)
            << result.out;
        // A refused press runs no frame, so the dump still shows the start-up frame. The script
        // goes on to the dump, and the status stays 0.
        EXPECT_EQ(DumpInt(OnlyDump(result), "frame"), kStartUp);
    }
}

// A name that is no button of the scene is a mistake in the script, not a hidden button.
TEST(Runner, PressOfAnUnknownNameFails) {
    // "btnstart" differs from a real button only in case, so names must match exactly. "title" is
    // in the scene, but as a text and not as a button.
    for (const std::string name : {"noSuchButton", "btnstart", "title"}) {
        const RunResult result = RunFixture("frames 1\npress " + name + "\ndump");
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "line 2: press: no button named \"" + name + "\"\n");
        EXPECT_EQ(result.out.find("not pressable"), std::string::npos) << result.out;
    }
}

TEST(Runner, UntilStopsAtTheStateAndRunsNoFrameWhenAlreadyThere) {
    const RunResult result = RunFixture("until InLobby 2\ndump\nuntil InLobby\ndump");
    EXPECT_EQ(result.status, 0) << result.err;
    const auto dumps = LinesStartingWith(result.out, "DUMP ");
    ASSERT_EQ(dumps.size(), 2u);
    // 0.5 s at 60 frames a second is 30 frames with the start-up frame among them, so the wait
    // itself ran 29. The second `until` finds the state already reached and adds none.
    EXPECT_EQ(DumpInt(dumps[0], "frame"), 30);  // the fixture leaves the intro after 0.5 s
    EXPECT_EQ(DumpInt(dumps[1], "frame"), 30);

    // The wait ends too early on purpose: 1 start-up frame, 3 more and 15 for 0.25 s make 19,
    // short of the 30 at which the intro ends.
    const RunResult late = RunFixture("frames 3\nuntil InLobby 0.25");
    EXPECT_EQ(late.status, 1);
    EXPECT_EQ(late.err, "line 2: until InLobby: the state is still \"Intro\" after 0.25 s\n");
}

// At a tiny frame length a day of seconds is tens of millions of frames: the command fails
// before running any of them, naming its line.
TEST(Runner, WaitsOfMoreFramesThanACommandMayRunFailAtOnce) {
    struct Case {
        std::string command;
        std::string error;
    };
    // Each wait is its seconds divided by 0.001: 86400 s makes 86400000 frames, and 10000.001 s is
    // just one frame over the limit. The `frames` command states its count directly, so it is
    // refused by its range and not by a conversion.
    const std::vector<Case> cases = {
        {"seconds 86400", "seconds: S makes 86400000 frames, more than the 10000000 one command"},
        {"until InLobby 10000.001", "until: S makes 10000001 frames, more than the 10000000"},
        {"taps 1 20000", "taps: S makes 20000000 frames, more than the 10000000"},
        {"frames 10000001", "frames: N must be a whole number from 0 to 10000000"},
    };
    driver::SessionOptions fast;
    fast.frameSeconds = 0.001f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const RunResult result = RunFixture("frames 2\n" + c.command + "\ndump", fast);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.starts_with("line 2: " + c.error)) << result.err;
    }
    // The same waits fit at the usual frame length.
    const RunResult usual = RunFixture("seconds 0.05\nuntil InLobby 86400\ndump");
    // A day at 60 frames a second is 5184000 frames, under the limit of 10000000. The run stays
    // short all the same, as the wait ends once the lobby is reached.
    EXPECT_EQ(usual.status, 0) << usual.err;
}

// The whole run has a cap too: the command that would pass it fails and runs no frame of its
// own (a tap is never left half done), and a wait that reaches it fails there.
TEST(Runner, ARunStopsAtItsFrameCap) {
    struct Case {
        std::string script;
        std::string error;
    };
    // Commands of known length are refused whole: 60 + 60 is over 100, so the count stays at 60,
    // and a tap at 99 would need frame 101. `until Playing 5` could take 300 frames but may end
    // sooner, so it starts, uses the 10 that are left and fails at 100.
    const std::vector<Case> cases = {
        {"frames 60\nframes 60",
         "line 2: the run would pass its cap of 100 frames (60 run so far)"},
        {"frames 90\nuntil Playing 5",
         "line 2: until Playing: the run would pass its cap of 100 frames (100 run so far)"},
        {"frames 99\ntap 10 10",
         "line 2: the run would pass its cap of 100 frames (99 run so far)"},
        {"frames 9\ntaps 10 2", "line 2: the run would pass its cap of 100 frames (9 run so far)"},
        {"frames 100\nback", "line 2: the run would pass its cap of 100 frames (100 run so far)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult result =
            RunInProcess(fixture::MakeFixtureHooks(), c.script + "\ndump", {}, {}, 100);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.error + "\n");
    }
    // The start-up frame is the run's own, not a command's.
    const RunResult full =
        RunInProcess(fixture::MakeFixtureHooks(), "frames 98\ntap 10 10\ndump", {}, {}, 100);
    EXPECT_EQ(full.status, 0) << full.err;
    // 98 frames and a two-frame tap fill the cap of 100 exactly, which is still allowed. The
    // counter shows 101 because it includes the start-up frame.
    EXPECT_EQ(DumpInt(OnlyDump(full), "frame"), kStartUp + 100);
    EXPECT_EQ(DumpInt(OnlyDump(full), "taps"), 1);
}

TEST(Runner, CallRunsTheHandler) {
    const RunResult result =
        RunFixture("frames 1\ncall ButtonOpenShop\ncall ButtonStartGame\ndump");
    EXPECT_EQ(result.status, 0) << result.err;
    // One search across three adjacent lines proves the order of the calls and also that nothing
    // else was written between them.
    EXPECT_NE(result.out.find("URL https://shop.example/armwrestle\nSTATE Playing\nDUMP "),
              std::string::npos)
        << result.out;
}

TEST(Runner, TapKindTapsTheSceneTargetOrFailsWhenThereIsNone) {
    const RunResult result = RunFixture("until InLobby\ntap-start\ndump\ntap-start\ndump");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "line 4: tap-start: no start to tap\n");
    const std::string dump = OnlyDump(result);
    EXPECT_NE(dump.find("\"state\":\"Playing\""), std::string::npos) << dump;
    EXPECT_EQ(DumpInt(dump, "taps"), 1);

    const RunResult unknown = RunFixture("tap-moon");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("line 1:"), std::string::npos) << unknown.err;
}

TEST(Runner, QuitByTheGameEndsTheRunSuccessfully) {
    const RunResult result = RunFixture("frames 1\ncall ButtonQuit\nframes 5\ndump\njump");
    EXPECT_EQ(result.status, 0) << result.err;
    // QUIT must be the last thing in the transcript: the frames and the dump after the call do not
    // run, and the remaining lines cause no error.
    EXPECT_TRUE(result.out.ends_with("QUIT\n")) << result.out;
    EXPECT_EQ(LinesStartingWith(result.out, "DUMP ").size(), 0u);
}

TEST(Runner, QuitCommandStopsBeforeTheRest) {
    const RunResult result = RunFixture("frames 1\nquit\njump");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

TEST(Runner, TranscriptKeepsTheOrderOfEvents) {
    const RunResult result =
        RunFixture("frames 1\nback\nfocus off\nfocus on\npause on\npause off\ndump");
    // DUMP follows STATE Intro directly, so back, focus and pause write no lines of their own.
    // Their effect shows only in the counters of the dump.
    EXPECT_TRUE(result.out.starts_with("LOG INFO fixture started\nSTATE Intro\nDUMP "))
        << result.out;
    const std::string dump = OnlyDump(result);
    EXPECT_EQ(DumpInt(dump, "backs"), 1);
    // Switching off and on again counts as two changes, for focus as for pause.
    EXPECT_EQ(DumpInt(dump, "focusChanges"), 2);
    EXPECT_EQ(DumpInt(dump, "pauseChanges"), 2);
    // The two frames are the `frames 1` and the one that `back` runs; the focus and pause commands
    // run none.
    EXPECT_EQ(DumpInt(dump, "frame"), kStartUp + 2);
}

TEST(Runner, SetWritesAndSavesTheStore) {
    const driver::TemporaryFolder data;
    driver::SessionOptions options;
    options.dataFolder = data.path();
    const std::string dump = OnlyDump(RunFixture("set HighScore 42\nset Sound -1\ndump", options));
    EXPECT_NE(dump.find("\"store\":{\"HighScore\":42,\"Sound\":-1}"), std::string::npos) << dump;
    // The session is over by now, so this reads what it left on disk and not its memory.
    const std::string saved = testsupport::ReadFile(data.path() / "prefs.txt");
    EXPECT_NE(saved.find("HighScore=42\n"), std::string::npos) << saved;

    // A new session on the same folder starts from what was saved.
    const std::string again = OnlyDump(RunFixture("dump", options));
    // This script sets nothing, so the value can only come from the saved file.
    EXPECT_NE(again.find("\"HighScore\":42"), std::string::npos) << again;
}

// The store's messages about the data folder read the same whatever the folder is called, and
// only the folder's own path gives way to <data>: a short name must not eat other words.
TEST(Runner, TranscriptIsTheSameWhateverTheDataFolderIsCalled) {
    const driver::TemporaryFolder work;
    // The working folder belongs to the whole process. It is remembered here so that each run can
    // put it back for the next run and for other tests.
    const std::filesystem::path before = std::filesystem::current_path();
    // Each run in a fresh working folder, with a corrupt store in its data folder.
    int runs = 0;
    const auto runIn = [&](const std::filesystem::path& folder) {
        // A new number for each run keeps the folders apart, so the corrupt store is set aside as
        // corrupt-1 every time and the transcripts can be compared whole.
        const auto here = work.path() / ("run" + std::to_string(++runs));
        std::filesystem::create_directories(here);
        // For an absolute folder the `/` operator drops the left side and yields the folder
        // itself, so this line serves both absolute and relative names.
        std::filesystem::create_directories(here / folder);
        std::filesystem::current_path(here);
        // Relative names depend on the change of folder just above. The temporary stream closes at
        // the end of this statement, so the file is complete before the session reads it.
        std::ofstream(folder / "prefs.txt") << "not a store\n";
        driver::SessionOptions options;
        options.dataFolder = folder;
        const std::string out = RunFixture("set HighScore 42\ndump", options).out;
        std::filesystem::current_path(before);
        return out;
    };
    const std::string expected = runIn(work.path() / "absolute");
    EXPECT_NE(expected.find("LOG ERROR Could not read prefs.txt (format line is missing); kept "
                            "aside as prefs.txt.corrupt-1; starting from defaults\n"),
              std::string::npos)
        << expected;
    // Names that plain text replacement would get wrong: "e" and "t" occur inside ordinary words,
    // "1" in corrupt-1, and "prefs.txt" is also the name of the store's file. Each must give the
    // same transcript as the absolute path.
    for (const char* name : {".", "e", "t", "prefs.txt", "a/b", "data", "1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(runIn(name), expected);
    }

    // A folder named in a message is the mark.
    std::ofstream(work.path() / "blocker") << "a file, not a folder";
    driver::SessionOptions options;
    // A folder cannot be made beneath a regular file, so creating it is sure to fail.
    options.dataFolder = work.path() / "blocker" / "e";
    const std::string blocked = RunFixture("", options).out;
    EXPECT_TRUE(blocked.starts_with("LOG ERROR Could not create the data folder '<data>': "))
        << blocked;
}

TEST(Runner, DumpIsOneValidJsonLineWhateverTheTextsHold) {
    const std::string dump = OnlyDump(RunFixture("frames 3\ndump"));
    // An assertion, so that the substr(5) below, which cuts off "DUMP " and leaves the JSON, has
    // enough text to work on.
    ASSERT_TRUE(dump.starts_with("DUMP {\"frame\":" + std::to_string(kStartUp + 3) + ",\"time\":"));
    EXPECT_TRUE(IsValidJson(dump.substr(5))) << dump;
    EXPECT_NE(dump.find("\"active\":{\"btnStart\":true,\"btnHidden\":false,\"btnLocked\":true}"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\"texts\":{\"title\":\"say \\\"hi\\\" \\\\ then"), std::string::npos)
        << dump;
}

TEST(Runner, SameSeedSameTranscriptOtherSeedsDiffer) {
    const std::string script = "until InLobby\ntaps 8 1\ncall ButtonStartGame\nframes 9\ndump";
    driver::SessionOptions options;
    options.seed = 1;
    const RunResult first = RunFixture(script, options);
    const RunResult second = RunFixture(script, options);
    // Two runs that failed alike would also have equal transcripts, so success is checked first.
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out, second.out);

    bool anyDiffers = false;
    for (std::uint64_t seed = 2; seed <= 5; ++seed) {
        options.seed = seed;
        // One other seed could happen to give the same transcript, so a single difference among
        // four is enough. Once one is found, the remaining seeds are not run.
        anyDiffers = anyDiffers || RunFixture(script, options).out != first.out;
    }
    EXPECT_TRUE(anyDiffers);
}

TEST(Runner, FrontEndsAddTheirOwnCommands) {
    std::vector<std::string> shots;
    const auto addShot = [&](driver::ScriptRunner& runner) {
        // The 1 is the number of arguments the command takes. The handler returns an empty string
        // for success; any other text becomes the error of that line and ends the run. It holds
        // `shots` by reference, so the vector is declared before the runs that fill it.
        runner.AddCommand("screenshot", 1, [&](std::span<const std::string> args) {
            shots.push_back(args[0]);
            return args[0] == "bad.png" ? std::string("screenshot: cannot write bad.png")
                                        : std::string();
        });
    };
    const RunResult result =
        RunInProcess(fixture::MakeFixtureHooks(),
                     "frames 2\nscreenshot a.png\nscreenshot bad.png\nframes 1", {}, addShot);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "line 3: screenshot: cannot write bad.png\n");
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "bad.png"}));

    // The missing argument is reported by the runner's own count check, so the handler does not
    // get to read args[0] from an empty list.
    const RunResult arity = RunInProcess(fixture::MakeFixtureHooks(), "screenshot", {}, addShot);
    EXPECT_EQ(arity.status, 1);
    EXPECT_TRUE(arity.err.starts_with("line 1: screenshot: expected")) << arity.err;
    // Without the window the command cannot run, and says where it can.
    EXPECT_EQ(RunFixture("frames 1\nscreenshot a.png").err,
              "line 2: screenshot needs the window (armwrestle --script)\n");
}

TEST(Runner, OversizedOrBinaryScriptsFailCleanly) {
    std::string huge;
    // 4 << 20 is 4194304, the bound in the message. Lines of 9 bytes first pass it at 4194306, and
    // as each is a valid command that runs no frames, only the size can make the script fail.
    while (huge.size() <= (4u << 20)) {
        huge += "frames 0\n";
    }
    const RunResult tooBig = RunFixture(huge);
    EXPECT_EQ(tooBig.status, 1);
    EXPECT_NE(tooBig.err.find("the script is longer than 4194304 bytes"), std::string::npos);

    std::string garbage;
    std::uint32_t bits = 12345;
    for (int i = 0; i < 64 * 1024; ++i) {
        // Unsigned arithmetic wraps around, so a fixed start gives the same bytes on every run and
        // a failure can be repeated. The top byte is used because the low bits of such a generator
        // repeat after short cycles.
        bits = bits * 1664525u + 1013904223u;
        garbage += static_cast<char>(bits >> 24);
    }
    const RunResult binary = RunFixture(garbage);
    EXPECT_EQ(binary.status, 1);
    EXPECT_TRUE(binary.err.starts_with("line ")) << binary.err;
    // The first line break is also the last character, so the binary bytes caused one message and
    // not a stream of them.
    EXPECT_EQ(binary.err.find('\n'), binary.err.size() - 1) << "one error line";
}

}  // namespace
}  // namespace driver_test
