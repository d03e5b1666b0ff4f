// Recorded games: what the recorder writes, the header that brings back the options and the
// saved store, and a recorded game replayed by armwrestle-run to the same transcript.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "Driver/CommandLine.h"
#include "Driver/RecordingHeader.h"
#include "Driver/ScriptRecorder.h"
#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "DriverHarness.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"
#include "support/Files.h"

namespace driver_test {
namespace {

namespace fs = std::filesystem;

// Runs the script on the real game in this process, writing a recording of it into `file`.
RunResult RecordInProcess(std::string_view script, driver::SessionOptions options,
                          const fs::path& file) {
    // If the recording cannot be opened the result goes back without a run, so callers check the
    // status before they compare anything.
    RunResult result;
    const driver::TemporaryFolder data;
    // Replaces whatever folder the caller's options named, so each recording starts from an empty
    // store. The options are a copy; the caller's own stay as they were.
    options.dataFolder = data.path();
    // The application and the session write to the same sink, so the transcript keeps their lines
    // in the order they were made.
    const driver::LineSink output = [&](std::string_view line) {
        result.out.append(line).push_back('\n');
    };
    headless::HeadlessApplication application(options.language, options.platform, output);
    engine::EstimatedTextLayout layout;
    driver::Session session(options, scene::MakeGameHooks(), {application, layout, output});
    std::string error;
    auto recorder = driver::ScriptRecorder::Open(file, error);
    EXPECT_NE(recorder, nullptr) << error;
    if (recorder == nullptr) {
        return result;
    }
    // Written before the runner plays anything: the header must come first in the file and must
    // hold the store as it was at the start, not as the script leaves it.
    recorder->Header(session.options(), session.store());
    session.SetRecorder(recorder.get());
    // Lets the script end early once the game asks to quit.
    driver::ScriptRunner runner(
        session, [&](std::string_view line) { result.err.append(line).push_back('\n'); },
        {.afterFrame = {}, .stopRequested = [&] { return application.quitRequested(); }});
    std::istringstream in{std::string(script)};
    result.status = runner.Run(in);
    // Frames of one length are gathered into one line, so the file is complete only after Finish.
    EXPECT_TRUE(recorder->Finish());
    return result;
}

// A line break at the end of the text adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A restless round of Hard, in frames of uneven lengths, with every kind of input a player
// gives and every command a script adds.
constexpr const char* kEverything =
    "set UnlockedMode 3\n"
    "until InLobby\n"
    "frame 0.021 7\n"
    "press lobbyBtnStart\n"
    "until Playing\n"
    "taps 7 1.5\n"
    "frame 0.0123\n"
    "tap-trash\n"
    "touch 100 100\n"
    "tap 300 700\n"  // beside the resting finger: the second touch
    "lift\n"
    "click 500 900\n"
    "frame 0.03 4\n"
    "back\n"
    "dump\n"
    "press ButtonPauseContinue\n"
    "focus off\n"  // in the duel: pauses it
    "focus on\n"
    "press ButtonPauseContinue\n"
    "press lobbyBtnStart\n"  // hidden: only a warning
    "pause on\n"             // in the duel: pauses it too
    "frame 0.05 2\n"
    "pause off\n"
    "press ButtonPauseContinue\n"
    "call ButtonPauseWindow\n"
    "call ButtonPauseContinue\n"
    "taps 9 2\n"
    "set HighScore 77\n"
    "screen 540 960\n"
    "tap 270 480\n"
    "seconds 1\n"
    "dump\n";

// The game is recorded in this process and replayed by the separate binary, so nothing but the
// file carries over from one run to the other.
TEST(Recording, AScriptedGameReplaysToTheSameTranscript) {
    const driver::TemporaryFolder folder;
    const fs::path file = folder.path() / "recording.txt";
    driver::SessionOptions options;
    options.seed = 42;
    options.language = engine::SystemLanguage::Korean;
    options.frameSeconds = 0.0175f;
    const RunResult recorded = RecordInProcess(kEverything, options, file);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // These checks make sure that the script did what it was written for. Without them a game that
    // never left the lobby would also replay to an equal transcript and pass.
    ASSERT_EQ(LinesStartingWith(recorded.out, "DUMP ").size(), 2u);
    // The script pauses the duel four times: by the back key, by losing focus, by the
    // application's pause and by calling ButtonPauseWindow.
    ASSERT_EQ(LinesStartingWith(recorded.out, "STATE Pausing").size(), 4u);
    ASSERT_EQ(LinesStartingWith(recorded.out, "LOG INFO Pause").size(), 2u);
    ASSERT_NE(recorded.out.find("LOG WARNING not pressable: lobbyBtnStart"), std::string::npos);

    // No options given: the recording's own header brings them back.
    const RunResult replayed = RunBinary({file.string()});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    EXPECT_EQ(replayed.out, recorded.out);

    // The recording is raw: no command of the original script is left but the script-only ones.
    for (const std::string& line : Lines(testsupport::ReadFile(file))) {
        // The spaces matter: "touch " must not match a recorded "touchscreen on", and "tap " does
        // not cover "tap-trash", which is listed by itself. A recorded back key reads "key back",
        // so it does not start with "back".
        for (const char* gone : {"taps ", "tap ", "touch ", "click ", "until ", "seconds ", "lift",
                                 "back", "tap-trash"}) {
            EXPECT_FALSE(line.starts_with(gone)) << line;
        }
    }
}

// Writes each set of options as words, parses them as a command line and compares field by field.
// The first case keeps the defaults.
TEST(Recording, TheHeaderGivesBackTheOptionsExactly) {
    std::vector<driver::SessionOptions> cases(4);
    // The largest 64-bit unsigned value, which a signed or floating-point conversion on the way
    // would not keep.
    cases[1].seed = 18446744073709551615u;
    cases[1].screenWidth = 100;
    cases[1].screenHeight = 10000;
    cases[1].language = engine::SystemLanguage::Vietnamese;
    cases[1].platform = engine::RuntimePlatform::IPhonePlayer;
    cases[1].input = driver::InputKind::Mouse;
    cases[1].developerMode = true;
    cases[1].gamesServiceSignsIn = false;
    // One third has no exact decimal form, so the text must carry enough digits to lead back to
    // the same float.
    cases[1].frameSeconds = 1.0f / 3.0f;
    cases[2].platform = engine::RuntimePlatform::Other;
    cases[2].frameSeconds = 0.0123f;
    cases[3].frameSeconds = 0.001f;
    for (const driver::SessionOptions& options : cases) {
        const std::string words = driver::RecordedArguments(options);
        SCOPED_TRACE(words);
        std::vector<std::string> split;
        std::istringstream in(words);
        for (std::string word; in >> word;) {
            split.push_back(word);
        }
        // The parser is given views into the strings of split, which therefore has to outlive this
        // call.
        const driver::CommandLine line =
            driver::ParseCommandLine(std::vector<std::string_view>(split.begin(), split.end()));
        ASSERT_EQ(line.error, "");
        EXPECT_EQ(line.options.seed, options.seed);
        EXPECT_EQ(line.options.screenWidth, options.screenWidth);
        EXPECT_EQ(line.options.screenHeight, options.screenHeight);
        EXPECT_EQ(line.options.language, options.language);
        EXPECT_EQ(line.options.platform, options.platform);
        EXPECT_EQ(line.options.input, options.input);
        EXPECT_EQ(line.options.developerMode, options.developerMode);
        EXPECT_EQ(line.options.gamesServiceSignsIn, options.gamesServiceSignsIn);
        // The same float, not a near one: the start-up frame must be the recorded one.
        EXPECT_EQ(std::memcmp(&line.options.frameSeconds, &options.frameSeconds, sizeof(float)), 0);
    }
}

// The header is read from the script's own stream, which then goes on with the first command
// (the first line again when the script is no recording).
TEST(Recording, OnlyARecordingHasAHeader) {
    // The expected error is only the start of the message, so a case may leave out the rest. The
    // next line is compared only when there was no error.
    struct Case {
        const char* what;
        std::string script;
        bool header;
        std::vector<std::string> options;
        driver::StoreEntries store;
        std::string error;
        std::string next;  // the line the runner reads next: number and text
    };
    const Case cases[] = {
        {"a plain script",
         "# options: --seed 3\ndump\n",
         false,
         {},
         {},
         "",
         "1 # options: --seed 3"},
        {"an empty script", "", false, {}, {}, "", ""},
        {"a recording",
         "# armwrestle recording 1\n# options: --seed 3  --dev\n# a remark\n# store: Music=0\n"
         "# store: HighScore=-5\nframe 0.02\n# store: Sound=0\n",
         true,
         {"--seed", "3", "--dev"},
         {{"Music", 0}, {"HighScore", -5}},
         "",
         "6 frame 0.02"},
        {"from another editor",
         "\xEF\xBB\xBF# armwrestle recording 1\r\n# store: Sound=1\r\n",
         true,
         {},
         {{"Sound", 1}},
         "",
         ""},
        {"a broken store line",
         "# armwrestle recording 1\n# store: Music\n",
         false,
         {},
         {},
         "line 2 of the recording: a store line holds KEY=VALUE",
         ""},
        {"a store value too big",
         "# armwrestle recording 1\n# store: Music=99999999999\n",
         false,
         {},
         {},
         "line 2 of the recording",
         ""},
        {"a recording that names a data folder",
         "# armwrestle recording 1\n# options: --seed 3 --data /home/me/.local/share\n",
         false,
         {},
         {},
         "line 2 of the recording: a recording's options may set only --seed, --screen, "
         "--language, --platform, --input, --games-service, --frame and --dev; got \"--data\"",
         ""},
        {"a recording that records",
         "# armwrestle recording 1\n# store: Music=0\n# options: --dev --record /etc/x\n",
         false,
         {},
         {},
         "line 3 of the recording: a recording's options may set only",
         ""},
        {"a recording with a window's option",
         "# armwrestle recording 1\n# options: --frame 0.02 --software\n",
         false,
         {},
         {},
         "line 2 of the recording: a recording's options may set only",
         ""},
        {"a header line past a line's bound",
         "# armwrestle recording 1\n# " + std::string(2000, 'x') + "\nframe 0.02\n",
         false,
         {},
         {},
         "line 2 of the recording: line is longer than 1024 bytes",
         ""},
        {"a header past a script's bound (no line breaks)",
         "# armwrestle recording 1\n#" + std::string(driver::kMaxScriptBytes, '\0'),
         false,
         {},
         {},
         "line 2 of the recording: the script is longer than 4194304 bytes",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.script);
        driver::ScriptReader reader(in);
        std::string error;
        const auto header = driver::ReadRecordingHeader(reader, error);
        // There are three outcomes: a header, no header with an error, and no header without one,
        // which means an ordinary script.
        ASSERT_EQ(header.has_value(), c.header);
        EXPECT_TRUE(error.starts_with(c.error)) << error;
        // Needed beside the check above, because every message starts with an empty string: a case
        // that expects no error would otherwise accept any.
        EXPECT_EQ(error.empty(), c.error.empty()) << error;
        if (header) {
            EXPECT_EQ(header->options, c.options);
            EXPECT_EQ(header->store, c.store);
        }
        if (error.empty()) {
            driver::ScriptReader::Line line;
            const std::string next =
                reader.Next(line) ? std::to_string(line.number) + " " + line.text : "";
            EXPECT_EQ(next, c.next);
        }
    }
}

// A store may hold any key (a save edited by hand, in another alphabet): the header writes each
// so that it reads back as it was, and the driver replays the recording.
TEST(Recording, EveryStoreKeyReadsBackAsItWas) {
    const driver::TemporaryFolder folder;
    const engine::Log quiet;
    engine::KeyValueStore store(quiet, folder.path() / "data");
    // Most of these hold something that means more in a header line: "=" divides key from value, a
    // line break ends the line, "#" begins one. The last key is a control byte and a byte that is
    // not UTF-8.
    const std::vector<std::string> keys = {"HighScore",   "Größe", "two words", "a=b",
                                           "line\nbreak", "100%",  "#hash",     "\x01\xff"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The values run from -3 to 4, so negative numbers, zero and positive ones are all
        // written. "Größe" is at index 1 and gets -2, "100%" at index 5 gets 2.
        ASSERT_TRUE(store.SetInt(keys[i], static_cast<std::int32_t>(i) - 3));
    }
    const fs::path file = folder.path() / "r.txt";
    std::string error;
    auto recorder = driver::ScriptRecorder::Open(file, error);
    ASSERT_NE(recorder, nullptr) << error;
    recorder->Header({}, store);
    // One command, so that the replay below prints the store it was given.
    recorder->Command("dump");
    ASSERT_TRUE(recorder->Finish());

    std::istringstream in(testsupport::ReadFile(file));
    driver::ScriptReader reader(in);
    const auto header = driver::ReadRecordingHeader(reader, error);
    ASSERT_TRUE(header.has_value()) << error;
    EXPECT_EQ(error, "");
    // Compared in the store's own order, so the header must keep the order as well as the entries.
    driver::StoreEntries expected(store.values().begin(), store.values().end());
    EXPECT_EQ(header->store, expected);

    const RunResult replayed = RunBinary({file.string()});
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    for (const char* entry : {"\"100%\":2", "\"Größe\":-2", "\"line\\u000abreak\":1"}) {
        EXPECT_NE(replayed.out.find(entry), std::string::npos) << entry;
    }
}

TEST(Recording, FramesOfOneLengthShareALineAndEventsKeepTheirPlace) {
    const driver::TemporaryFolder folder;
    const fs::path file = folder.path() / "r.txt";
    std::string error;
    auto recorder = driver::ScriptRecorder::Open(file, error);
    ASSERT_NE(recorder, nullptr) << error;
    // Three equal frames become one line with the count 3. The next frame has another length and
    // starts a new line, where a count of one is left out.
    for (int i = 0; i < 3; ++i) {
        recorder->Frame(0.016666668f);
    }
    recorder->Frame(0.0171f);
    // An event ends the current run of frames, so it keeps its place between them. Coordinates are
    // written in short decimal form: 1e-3f comes out as 0.001.
    recorder->Event({engine::InputEvent::Type::FingerDown, 3, {270.25f, 480.5f}});
    recorder->Event({engine::InputEvent::Type::MouseMove, 0, {-12, 1e-3f}});
    recorder->Event({engine::InputEvent::Type::BackKeyUp, 0, {}});
    // One more than a line may gather: the first 60 are written as one line and the last gets its
    // own.
    for (int i = 0; i < 61; ++i) {
        recorder->Frame(0.02f);
    }
    recorder->Focus(false);
    recorder->Pause(true);
    recorder->TouchScreen(true);
    recorder->Screen(600, 900);
    recorder->Command("call ButtonStartGame");
    recorder->Frame(0.1f);
    ASSERT_TRUE(recorder->Finish());
    // The frames are counted, not the lines: 3 + 1 + 61 + 1 = 66.
    EXPECT_EQ(recorder->frames(), 66);
    EXPECT_EQ(testsupport::ReadFile(file),
              "frame 0.016666668 3\n"
              "frame 0.0171\n"
              "finger down 3 270.25 480.5\n"
              "mouse move -12 0.001\n"
              "key back\n"
              "frame 0.02 60\n"  // written at once, so a crash loses at most a second
              "frame 0.02\n"
              "focus off\n"
              "pause on\n"
              "touchscreen on\n"
              "screen 600 900\n"
              "call ButtonStartGame\n"
              "frame 0.1\n");
}

TEST(Recording, StopsAtTheSizeAScriptMayHaveAndStillReplays) {
    const driver::TemporaryFolder folder;
    const fs::path file = folder.path() / "long.txt";
    std::string error;
    auto recorder = driver::ScriptRecorder::Open(file, error);
    ASSERT_NE(recorder, nullptr) << error;
    // The bound only keeps the test from running forever if the recorder never reports that it is
    // full. Each round writes at least 38 bytes, 27 for the mouse and 11 or more for the frame, so
    // 4194304 bytes are used up after some 110,000 rounds.
    for (int i = 0; i < 300'000 && !recorder->full(); ++i) {
        // A mouse move before each frame keeps the frames from sharing lines, so the file grows as
        // fast as possible.
        recorder->Event({engine::InputEvent::Type::MouseMove, 0, {123.456f, 789.125f}});
        // Seven lengths in turn, from 0.010 to 0.016 seconds.
        recorder->Frame(0.01 + (i % 7) * 0.001f);
    }
    EXPECT_TRUE(recorder->full());
    ASSERT_TRUE(recorder->Finish());
    EXPECT_LE(fs::file_size(file), driver::kMaxScriptBytes);
    const RunResult replayed = RunBinary({file.string()});
    // Only the start of the errors is shown, since a script this long could print a great many.
    EXPECT_EQ(replayed.status, 0) << replayed.err.substr(0, 300);
}

TEST(Recording, TheRecordedStoreAndOptionsApplyUnlessTheCommandLineSaysOtherwise) {
    const driver::TemporaryFolder folder;
    const fs::path file = folder.path() / "r.txt";
    testsupport::WriteFile(file,
                           "# armwrestle recording 1\n"
                           "# options: --seed 5 --screen 720x1280 --frame 0.02\n"
                           "# store: HighScore=4321\n"
                           "frame 0.02 30\n"
                           "dump\n");
    // Matches "frame 0.02 30" in the recording, because the runs that use it are also given
    // --frame 0.02.
    const std::string body = "frames 30\ndump\n";
    const RunResult recorded = RunBinary({file.string()});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_NE(recorded.out.find("\"HighScore\":4321"), std::string::npos) << recorded.out;
    // The same run spelled out: the store line apart, the same transcript.
    std::string spelled = RunBinary({"--seed", "5", "--screen", "720x1280", "--frame", "0.02"},
                                    "set HighScore 4321\n" + body)
                              .out;
    EXPECT_EQ(recorded.out, spelled);

    // The seed on the command line wins over the recorded 5, while the screen and frame length
    // still come from the recording: the options are merged one by one, not replaced as a whole.
    const RunResult otherSeed = RunBinary({"--seed", "6", file.string()});
    EXPECT_EQ(otherSeed.out, RunBinary({"--seed", "6", "--screen", "720x1280", "--frame", "0.02"},
                                       "set HighScore 4321\n" + body)
                                 .out);

    // A data folder of the player's own keeps its save: the recording's store is not written.
    const driver::TemporaryFolder data;
    // The folder is new and holds no save, so the dump shows 0 where the recording says 4321.
    const RunResult own = RunBinary({"--data", data.path().string(), file.string()});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_NE(own.out.find("\"HighScore\":0"), std::string::npos) << own.out;

    // The header itself reads well here; it is the value that the option parser refuses. The
    // message names the recording as the source, and the status is 2.
    testsupport::WriteFile(folder.path() / "bad.txt",
                           "# armwrestle recording 1\n# options: --screen 5x5\nframe 0.02\n");
    const RunResult bad = RunBinary({(folder.path() / "bad.txt").string()});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("the recording's options: bad value for --screen"), std::string::npos)
        << bad.err;
}

// A game played in the window and recorded there (scripts/recorded_game.txt) replays in the
// driver to the transcript it gave when it was committed.
TEST(Recording, TheCommittedGameReplaysToItsTranscript) {
    // ARMWRESTLE_TEST_DIR is a macro that must expand to a string literal when this is compiled.
    const std::string scripts = std::string(ARMWRESTLE_TEST_DIR) + "/scripts/";
    const RunResult replayed = RunBinary({scripts + "recorded_game.txt"});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    // The whole transcript is compared, so a change to the rules, the random draws or the wording
    // of a log line shows up here even when the game still plays to its end.
    EXPECT_EQ(replayed.out, testsupport::ReadFile(scripts + "recorded_game.transcript"));
}

}  // namespace
}  // namespace driver_test
