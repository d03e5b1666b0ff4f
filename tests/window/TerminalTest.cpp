// What the window game says on its terminal, and the options it shares with the driver: a
// person playing has a quiet terminal, a script or a recording its transcript; languages are
// named as the driver names them; a script's tap lands on whatever device the window has; a run
// writes its frames' times when asked.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Driver/TemporaryFolder.h"
#include "Platform/Sdl/GameCommandLine.h"
#include "WindowHarness.h"
#include "support/Files.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// Plays the game (no script) under the dummy drivers until an interrupt closes it, as a player's
// window close does, `seconds` later.
GameRun Play(const fs::path& folder, const std::string& args, int seconds) {
    const std::string command = "cd '" + folder.string() + "' && XDG_CACHE_HOME='" +
                                (folder / "cache").string() +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "
                                "timeout --preserve-status -s INT " +
                                std::to_string(seconds) + " '" + ARMWRESTLE_GAME_BIN +
                                "' --data data " + args + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testsupport::ReadFile(folder / "out.txt"),
            testsupport::ReadFile(folder / "err.txt")};
}

TEST(Terminal, APlayerHasAQuietTerminalAndAnOptionBringsTheTranscriptBack) {
    const driver::TemporaryFolder quiet;
    const GameRun played = Play(quiet.path(), "", 4);
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.out, "");
    EXPECT_EQ(played.err.find("STATE"), std::string::npos) << played.err;
    EXPECT_EQ(played.err.find("SOUND"), std::string::npos) << played.err;
    // The game ran: it saved its first start.
    EXPECT_NE(testsupport::ReadFile(quiet.path() / "data/prefs.txt").find("locale="),
              std::string::npos);

    const driver::TemporaryFolder loud;
    const GameRun transcript = Play(loud.path(), "--transcript", 4);
    EXPECT_EQ(transcript.status, 0) << transcript.err;
    EXPECT_NE(transcript.out.find("\nSTATE Intro\n"), std::string::npos) << transcript.out;

    const driver::TemporaryFolder recorded;
    const GameRun recording = Play(recorded.path(), "--record r.txt", 4);
    EXPECT_EQ(recording.status, 0) << recording.err;
    EXPECT_NE(recording.out.find("\nSTATE Intro\n"), std::string::npos) << recording.out;
}

TEST(Terminal, LanguagesAreNamedAsTheDriverNamesThem) {
    struct Case {
        std::vector<std::string_view> args;
        std::size_t recordedWords;
        std::string error;
        engine::SystemLanguage language;
    };
    const Case cases[] = {
        {{"--language", "thai"}, 0, "", engine::SystemLanguage::Thai},
        {{"--language", "PORTUGUESE"}, 0, "", engine::SystemLanguage::Portuguese},
        {{"--language", "French"},
         0,
         "bad value for --language: \"French\" (the languages are English, Indonesian, Korean, "
         "Portuguese, Russian, Thai, Turkish, Vietnamese)",
         engine::SystemLanguage::English},
        // A recording names the device's language as it was.
        {{"--language", "French", "--fast", "--script", "r.txt"},
         2,
         "",
         engine::SystemLanguage::French},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const sdl::GameCommandLine line = sdl::ParseGameCommandLine(c.args, c.recordedWords);
        EXPECT_EQ(line.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(line.driver.options.language, c.language);
        }
    }
}

// The window's device here has a mouse and no touch screen, yet a script's tap pushes the arm
// as it does in the driver.
TEST(Terminal, AScriptsTapWorksWithoutATouchScreen) {
    const driver::TemporaryFolder folder;
    const GameRun run = RunGame(folder.path(), {"--fast"},
                                "until InLobby 10\nseconds 1\npress letterBtnOK\nseconds 0.5\n"
                                "press lobbyBtnStart\nuntil Playing 10\ntap 270 480\nframes 1\n"
                                "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"winningRate\":0.51,"), std::string::npos);
}

// Each frame's time, its work and the pictures it made, one line a frame; a file that cannot be
// written fails the run, saying so.
TEST(Terminal, ARunWritesItsFrameTimesWhenAsked) {
    const driver::TemporaryFolder folder;
    const GameRun run =
        RunGame(folder.path(), {"--as-played", "--frame-times", "times.txt"}, "frames 30\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream times(testsupport::ReadFile(folder.path() / "times.txt"));
    std::string header;
    std::getline(times, header);
    EXPECT_EQ(header, "interval_ms work_ms made");
    int frames = 0;
    unsigned made = 0;
    for (std::string line; std::getline(times, line); ++frames) {
        std::istringstream fields(line);
        double interval = -1;
        double work = -1;
        unsigned pictures = 0;
        ASSERT_TRUE(fields >> interval >> work >> pictures) << line;
        EXPECT_GE(work, 0) << line;
        EXPECT_GE(interval, work) << line;
        made += pictures;
    }
    EXPECT_GE(frames, 30);
    EXPECT_GT(made, 0u) << "the first frame makes its pictures";

    const GameRun failed =
        RunGame(folder.path(), {"--frame-times", "/no/such/folder/times.txt"}, "frames 1\n");
    EXPECT_NE(failed.status, 0);
    EXPECT_NE(failed.err.find("cannot write the frame times"), std::string::npos) << failed.err;
}

}  // namespace
}  // namespace window_test
