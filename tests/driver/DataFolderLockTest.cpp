// The data folder's lock, in this process: a second lock on one folder is refused as a second
// copy of the game would be (flock refuses a second open of the file even within one process).

#include "Driver/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Driver/TemporaryFolder.h"
#include "DriverHarness.h"
#include "support/Files.h"

namespace driver_test {
namespace {

using Outcome = driver::DataFolderLock::Outcome;

TEST(DataFolderLock, OneHolderAtATime) {
    const driver::TemporaryFolder folder;
    std::optional<driver::DataFolderLock> first(folder.path());
    EXPECT_EQ(first->outcome(), Outcome::Held);
    EXPECT_EQ(driver::DataFolderLock(folder.path()).outcome(), Outcome::InUse);
    EXPECT_EQ(driver::DataFolderLock(folder.path()).outcome(), Outcome::InUse);
    first.reset();
    EXPECT_EQ(driver::DataFolderLock(folder.path()).outcome(), Outcome::Held);
}

// Nothing put in the folder can switch the lock off: not a folder, a link or a file without
// rights under the name an older lock file had.
TEST(DataFolderLock, NothingInTheFolderStandsInItsWay) {
    const driver::TemporaryFolder folder;
    const auto outside = folder.path() / "outside";
    testsupport::WriteFile(outside, "");
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>>
        blockers = {
            {"a folder", [](const auto& at) { std::filesystem::create_directories(at); }},
            {"a link", [&](const auto& at) { std::filesystem::create_symlink(outside, at); }},
            {"a file without rights",
             [](const auto& at) {
                 testsupport::WriteFile(at, "");
                 std::filesystem::permissions(at, std::filesystem::perms::none);
             }},
        };
    for (const auto& [what, make] : blockers) {
        SCOPED_TRACE(what);
        const auto data = folder.path() / what;
        std::filesystem::create_directories(data);
        make(data / "armwrestle.lock");
        const driver::DataFolderLock first(data);
        EXPECT_EQ(first.outcome(), Outcome::Held) << first.problem();
        EXPECT_EQ(driver::DataFolderLock(data).outcome(), Outcome::InUse);
    }
}

TEST(DataFolderLock, NoLockWhereNoneCanBeTakenSaysWhy) {
    const driver::TemporaryFolder folder;
    testsupport::WriteFile(folder.path() / "a file", "");
    struct Case {
        std::filesystem::path data;
        const char* problem;
    };
    for (const Case& c : {Case{folder.path() / "missing", "No such file or directory"},
                          Case{folder.path() / "a file", "Not a directory"}}) {
        SCOPED_TRACE(c.data);
        const driver::DataFolderLock lock(c.data);
        EXPECT_EQ(lock.outcome(), Outcome::Unavailable);
        EXPECT_EQ(lock.problem(), c.problem);
    }
}

// A second armwrestle-run on a folder in use says so and leaves the folder alone.
TEST(DataFolderLock, SecondCopyOfTheDriverExitsTwo) {
    const driver::TemporaryFolder folder;
    const std::vector<std::string> args = {"--data", folder.path().string()};
    ASSERT_EQ(RunBinary(args, "set HighScore 7\n").status, 0);
    const std::string saved = testsupport::ReadFile(folder.path() / "prefs.txt");
    {
        const driver::DataFolderLock running(folder.path());
        ASSERT_EQ(running.outcome(), Outcome::Held);
        const RunResult second = RunBinary(args, "set HighScore 0\ndump\n");
        EXPECT_EQ(second.status, 2);
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(second.err, "armwrestle-run: the game is already running with the data folder " +
                                  folder.path().string() + "; one copy at a time may use it\n");
        EXPECT_EQ(testsupport::ReadFile(folder.path() / "prefs.txt"), saved);
    }
    const RunResult after = RunBinary(args, "dump\n");
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_NE(after.out.find("\"HighScore\":7"), std::string::npos) << after.out;
}

}  // namespace
}  // namespace driver_test
