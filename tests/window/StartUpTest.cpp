// How the window program starts when it cannot have everything: a data folder in use by another
// copy, no sound device.

#include <gtest/gtest.h>

#include <filesystem>

#include "Driver/DataFolderLock.h"
#include "Driver/TemporaryFolder.h"
#include "WindowHarness.h"
#include "support/Files.h"

namespace window_test {
namespace {

TEST(StartUp, SecondCopyOnADataFolderSaysSoAndLeavesIt) {
    const driver::TemporaryFolder folder;
    const auto data = folder.path() / "data";
    std::filesystem::create_directories(data);
    testsupport::WriteFile(data / "prefs.txt", "armwrestle-prefs 1\nHighScore=7\n");
    {
        const driver::DataFolderLock running(data);
        ASSERT_EQ(running.outcome(), driver::DataFolderLock::Outcome::Held);
        const GameRun second = RunGame(folder.path(), {"--data", data.string()},
                                       "set HighScore 0\nscreenshot shot.png\n");
        EXPECT_EQ(second.status, 4);
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(second.err,
                  "armwrestle: Tavern Arm Wrestling is already running with the data "
                  "folder " +
                      data.string() + "; close it before starting another\n");
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "shot.png"));
    }
    EXPECT_EQ(testsupport::ReadFile(data / "prefs.txt"), "armwrestle-prefs 1\nHighScore=7\n");
    const GameRun alone = RunGame(folder.path(), {"--data", data.string()}, "set HighScore 9\n");
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_NE(testsupport::ReadFile(data / "prefs.txt").find("\nHighScore=9\n"), std::string::npos);
}

// Where the sound library finds no device (ALSA without a card here) it and the ALSA library
// print their own errors; the game keeps them quiet and says it once in its own words.
TEST(StartUp, WithoutASoundDeviceOnlyOurOneLineIsShown) {
    const driver::TemporaryFolder folder;
    const GameRun run = RunGame(folder.path(), {"--demo"}, "frames 3\n", "alsa");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("Audio:"), run.out.rfind("Audio:")) << run.out;
}

}  // namespace
}  // namespace window_test
