// The data folder's lock, in this process: a second lock on one folder is refused as a second
// copy of the game would be (flock refuses a second open of the file even within one process).

#include "Driver/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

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
    // The file stays for the next copy; only the lock goes.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "armwrestle.lock"));
}

TEST(DataFolderLock, NoLockWhereNoneCanBeTakenSaysWhy) {
    const driver::TemporaryFolder folder;
    const auto outside = folder.path() / "outside";
    testsupport::WriteFile(outside, "");
    std::filesystem::create_directories(folder.path() / "linked");
    std::filesystem::create_symlink(outside, folder.path() / "linked" / "armwrestle.lock");
    struct Case {
        std::filesystem::path data;
        const char* problem;
    };
    for (const Case& c : {Case{folder.path() / "missing", "No such file or directory"},
                          Case{folder.path() / "linked", "Too many levels of symbolic links"}}) {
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
