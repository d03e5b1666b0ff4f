// Both programs meet a script or a data folder they cannot use in the same words and with the
// same exit status, before anything runs.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "Driver/TemporaryFolder.h"
#include "WindowHarness.h"
#include "support/Files.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;

// Runs one program through the shell with `folder` as its working directory and waits for it to
// end. `args` is pasted in unquoted so that the shell splits it into words; an argument with a
// space must bring its own quotes, as 'a folder' does.
GameRun RunProgram(const fs::path& folder, const std::string& program, const std::string& args) {
    // The dummy drivers spare the run a display and a sound device, and the cache stays inside
    // `folder`. A program that hangs is ended after 60 seconds with timeout's status 124, which no
    // case accepts.
    const std::string command = "cd '" + folder.string() + "' && XDG_CACHE_HOME='" +
                                (folder / "cache").string() +
                                "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "
                                "timeout 60 '" +
                                program + "' " + args + " >out.txt 2>err.txt </dev/null";
    const int raw = std::system(command.c_str());
    // -1 stands for a shell that did not exit normally, so it can never pass for a real status.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testsupport::ReadFile(folder / "out.txt"),
            testsupport::ReadFile(folder / "err.txt")};
}

TEST(BadPaths, BothProgramsRefuseThemAlike) {
    const driver::TemporaryFolder folder;
    const fs::path root = folder.path();
    fs::create_directories(root / "a folder");
    testsupport::WriteFile(root / "plain.txt", "not a folder\n");
    // A script that can be read, so in the data folder cases only the folder is left to refuse.
    testsupport::WriteFile(root / "ok.txt", "frames 1\n");
    struct Case {
        std::string game;    // armwrestle's arguments
        std::string driver;  // armwrestle-run's
        std::string message;
    };
    // The driver takes its script as a bare argument, the game after --script. A path that goes
    // through a plain file, as plain.txt/saves does, fails with the system's own words.
    const Case cases[] = {
        {"--script 'a folder'", "'a folder'", "the script is a folder: a folder"},
        {"--script missing.txt", "missing.txt", "cannot read the script missing.txt"},
        {"--data plain.txt --script ok.txt", "--data plain.txt ok.txt",
         "cannot use the data folder plain.txt: it is not a folder"},
        {"--data plain.txt/saves --script ok.txt", "--data plain.txt/saves ok.txt",
         "cannot use the data folder plain.txt/saves: Not a directory"},
        {"--data plain.txt", "--data plain.txt ok.txt",  // playing, not only scripted
         "cannot use the data folder plain.txt: it is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        const GameRun game = RunProgram(root, ARMWRESTLE_GAME_BIN, c.game);
        EXPECT_EQ(game.status, 2);
        EXPECT_EQ(game.out, "");
        EXPECT_EQ(game.err, "armwrestle: " + c.message + "\n");
        const GameRun driver = RunProgram(root, ARMWRESTLE_RUN_BIN, c.driver);
        EXPECT_EQ(driver.status, 2);
        EXPECT_EQ(driver.out, "");
        EXPECT_EQ(driver.err, "armwrestle-run: " + c.message + "\n");
    }
    // Three of the cases named this file as the data folder; refusing it must leave its contents
    // as they were.
    EXPECT_EQ(testsupport::ReadFile(root / "plain.txt"), "not a folder\n");
}

}  // namespace
}  // namespace window_test
