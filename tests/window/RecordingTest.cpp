// A game recorded in the window (--record) replays to the same transcript in the driver and in
// the window; what the window's events become in a recording.

#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>
#include <cstdlib>
#include <sstream>

#include "Driver/ScriptRecorder.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/TextLayout.h"
#include "Platform/Sdl/InputTranslator.h"
#include "Scene/GameHooks.h"
#include "WindowHarness.h"
#include "support/Files.h"
#include "window/NoDeviceApplication.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// The game's own lines: without the window's reports on its renderer, sound, fonts and pictures,
// which the driver has none of.
std::string GameLines(const std::string& transcript) {
    // Only a level and topic at the very start of a line drop it, so a line such as "LOG INFO
    // Pause" stays. Each kept line gets its newline back, since getline strips it; the result can
    // then be compared whole with the driver's raw output.
    std::string kept;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) {
        bool windowOnly = false;
        for (const char* topic : {"Window: ", "Audio: ", "Fonts: ", "Pictures: "}) {
            for (const char* level : {"LOG INFO ", "LOG WARNING ", "LOG ERROR "}) {
                windowOnly = windowOnly || line.starts_with(std::string(level) + topic);
            }
        }
        if (!windowOnly) {
            kept += line + "\n";
        }
    }
    return kept;
}

// The status stays -1 unless the driver exited by itself, so a killed run can't pass for exit code
// 0.
struct DriverRun {
    int status = -1;
    std::string out;
    std::string err;
};

DriverRun RunDriver(const fs::path& folder, const fs::path& script) {
    // The single quotes let the paths hold spaces, though not a single quote. Output and errors go
    // to separate files, so the transcript can be compared without error text mixed in.
    const std::string command = std::string("'") + ARMWRESTLE_RUN_BIN + "' '" + script.string() +
                                "' >'" + (folder / "driver-out.txt").string() + "' 2>'" +
                                (folder / "driver-err.txt").string() + "'";
    // On POSIX systems this is a wait status, not the exit code: an exit with 2 typically arrives
    // as 512, and WEXITSTATUS turns it back into 2.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            testsupport::ReadFile(folder / "driver-out.txt"),
            testsupport::ReadFile(folder / "driver-err.txt")};
}

// A round in the window at uneven frame lengths, with clicks, taps, the back key, focus and
// pause changes, a photograph (which a recording has no use for) and dumps of where it stands.
constexpr const char* kSession =
    "until InLobby\n"
    "seconds 0.5\n"
    "press letterBtnOK\n"
    "frame 0.0191 5\n"
    "press lobbyBtnStart\n"
    "until Playing\n"
    "taps 8 1\n"
    "frame 0.0213 3\n"
    "click 270 480\n"
    "frame 0.0111\n"
    "tap 200 400\n"
    "frame 0.0333 2\n"
    "screenshot duel.png\n"
    "dump\n"
    "back\n"
    "press ButtonPauseContinue\n"
    "focus off\n"
    "focus on\n"
    "press ButtonPauseContinue\n"
    "pause on\n"
    "pause off\n"
    "press ButtonPauseContinue\n"
    "taps 9 2\n"
    "dump\n";

// Neither replay is told --seed 9, so what the game needs of it has to come from the recording
// itself.
TEST(Recording, AWindowGameReplaysToItsTranscriptInTheDriverAndInTheWindow) {
    const driver::TemporaryFolder folder;
    const GameRun recorded =
        RunGame(folder.path(), {"--fast", "--seed", "9", "--record", "game.txt"}, kSession);
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    // Two transcripts that are both nearly empty would match as well; this and the next check make
    // sure that the round was really played and reached a pause.
    ASSERT_EQ(std::count(recorded.out.begin(), recorded.out.end(), '\n') > 10, true);
    ASSERT_NE(recorded.out.find("LOG INFO Pause"), std::string::npos) << recorded.out;
    const fs::path recording = folder.path() / "game.txt";
    const std::string expected = GameLines(recorded.out);

    // The driver's output is compared unfiltered, so a window report appearing there would fail
    // the test too.
    const DriverRun driver = RunDriver(folder.path(), recording);
    EXPECT_EQ(driver.status, 0) << driver.err;
    EXPECT_EQ(driver.out, expected);

    // A folder of its own, so that the replay finds none of the files the recorded game left in
    // the first one.
    const driver::TemporaryFolder again;
    const GameRun window = RunGame(again.path(), {"--fast"}, testsupport::ReadFile(recording));
    EXPECT_EQ(window.status, 0) << window.err;
    EXPECT_EQ(GameLines(window.out), expected);
}

// The empty output is the proof that nothing started: the script's dump never got to print.
TEST(Recording, ARecordingThatCannotBeWrittenStopsTheGameBeforeItStarts) {
    const driver::TemporaryFolder folder;
    const GameRun run = RunGame(
        folder.path(), {"--record", (folder.path() / "no/such/folder/r.txt").string()}, "dump\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("armwrestle: cannot write the recording "), std::string::npos)
        << run.err;
    // This path could be written, as the folder exists; the refusal comes from combining the two
    // options.
    const GameRun demo = RunGame(folder.path(), {"--demo", "--record", "r.txt"}, "frames 1\n");
    EXPECT_EQ(demo.status, 2);
    EXPECT_NE(demo.err.find("--record records the game, not the demo"), std::string::npos)
        << demo.err;
}

// A recording comes from someone else: it may shape the game it replays, never choose where the
// replay saves or what it writes. Nor may any script write other than pictures.
TEST(Recording, AFileSentInWritesNothingButPictures) {
    const driver::TemporaryFolder folder;
    const fs::path save = folder.path() / "save";
    fs::create_directories(save);
    // Serves both as the file's content and as the expected value after each run, so any rewrite
    // of the saved progress shows.
    const std::string prefs = "armwrestle-prefs 1\nUnlockedMode=4\nHighScore=900\n";
    testsupport::WriteFile(save / "prefs.txt", prefs);
    testsupport::WriteFile(folder.path() / "notes.txt", "mine\n");
    // The error is the start of what the run must print, not the whole message, because paths may
    // follow it.
    struct Case {
        std::string script;
        int status;
        std::string error;
    };
    // The first two scripts carry the recording header, so their options line is read and refused
    // with status 2. The last two are plain scripts that fail at the screenshot line with status
    // 1. Were the first one's --data obeyed, its set lines would aim at the saved mode 4 and score
    // 900.
    const Case cases[] = {
        {"# armwrestle recording 1\n# options: --seed 2 --data " + save.string() +
             "\nset UnlockedMode 0\nset HighScore 0\n",
         2, "armwrestle: line 2 of the recording: a recording's options may set only"},
        {"# armwrestle recording 1\n# options: --record " + (folder.path() / "notes.txt").string() +
             "\nframe 0.02\n",
         2, "armwrestle: line 2 of the recording: a recording's options may set only"},
        {"frames 1\nscreenshot " + (save / "prefs.txt").string() + "\n", 1,
         "line 2: screenshot: writes .png files only, got "},
        {"screenshot notes.txt\n", 1, "line 1: screenshot: writes .png files only"},
    };
    // The cases share one folder, and both files are checked after each, so the trace names the
    // script that first changed one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const GameRun run = RunGame(folder.path(), {"--fast"}, c.script);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.starts_with(c.error)) << run.err;
        EXPECT_EQ(testsupport::ReadFile(save / "prefs.txt"), prefs);
        EXPECT_EQ(testsupport::ReadFile(folder.path() / "notes.txt"), "mine\n");
    }
    // The same header in the driver.
    testsupport::WriteFile(folder.path() / "r.txt", cases[0].script);
    const DriverRun driver = RunDriver(folder.path(), folder.path() / "r.txt");
    EXPECT_EQ(driver.status, 2);
    EXPECT_TRUE(driver.err.starts_with(
        "armwrestle-run: line 2 of the recording: a recording's options may set only"))
        << driver.err;
    EXPECT_EQ(testsupport::ReadFile(save / "prefs.txt"), prefs);
}

// What a player's window delivers becomes the raw lines of a recording, at its place among the
// frames: the play loop records exactly this way.
TEST(Recording, TheWindowsEventsBecomeTheRecordingsLines) {
    const driver::TemporaryFolder folder;
    NoDeviceApplication application;
    engine::EstimatedTextLayout layout;
    driver::SessionOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    options.input = driver::InputKind::Mouse;
    // The transcript is thrown away here; only the recorder's file matters.
    driver::Session session(options, scene::MakeGameHooks(),
                            {application, layout, [](std::string_view) {}});
    std::string error;
    auto recorder = driver::ScriptRecorder::Open(folder.path() / "r.txt", error);
    ASSERT_NE(recorder, nullptr) << error;
    // The session gets a plain pointer; the test keeps ownership and calls Finish itself.
    session.SetRecorder(recorder.get());
    session.RunFrame();  // the start-up frame: every replay's own

    sdl::InputTranslator translator;
    sdl::WindowSignals signals;
    const sdl::PlayArea area{0, 0, 540, 960};
    // The play area fills the window, so x passes through unchanged while y is turned to count
    // from the bottom: a click at 200 from the top is recorded as 960 - 200 = 760.
    const auto handle = [&](const SDL_Event& event) {
        translator.Handle(event, area, 1, 1, 540, 960, &session, signals);
    };
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 200;
    handle(event);
    // Only the type changes, so the release keeps the button and position of the press.
    event.type = SDL_MOUSEBUTTONUP;
    handle(event);
    // Two frames of equal length with no event between them share one line, "frame 0.02 2".
    session.RunFrame(0.02f);
    session.RunFrame(0.02f);
    // SDL_Event is a union, so it is cleared before another kind of event is filled in; otherwise
    // bytes of the mouse event would linger.
    event = {};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window: 0.5 * 540 = 270 across, and 960 -
    // 0.25 * 960 = 720 up from the bottom.
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.25f;
    handle(event);
    event.type = SDL_FINGERUP;
    handle(event);  // a touch screen once: said once
    event = {};
    // The release alone is enough to record "key back"; no press is sent.
    event.type = SDL_KEYUP;
    event.key.keysym.sym = SDLK_ESCAPE;
    handle(event);
    session.RunFrame(0.0171f);
    event = {};
    event.type = SDL_WINDOWEVENT;
    // Four changes give three lines: gaining focus writes nothing here, losing it writes "focus
    // off", and minimizing and restoring write "pause on" and "pause off".
    for (const auto change : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                              SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        event.window.event = static_cast<Uint8>(change);
        handle(event);
    }
    // The new size must stand before the frame that is first run with it, so that a replay resizes
    // at the same point.
    session.SetScreenSize(600, 900);
    session.RunFrame(0.0171f);
    // The file is read only once Finish has reported success.
    ASSERT_TRUE(recorder->Finish());
    EXPECT_EQ(testsupport::ReadFile(folder.path() / "r.txt"),
              "mouse down 100 760\n"
              "mouse up 100 760\n"
              "frame 0.02 2\n"
              "touchscreen on\n"
              "finger down 7 270 720\n"
              "finger up 7 270 720\n"
              "key back\n"
              "frame 0.0171\n"
              "focus off\n"
              "pause on\n"
              "pause off\n"
              "screen 600 900\n"
              "frame 0.0171\n");
}

}  // namespace
}  // namespace window_test
