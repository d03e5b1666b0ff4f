// armwrestle-run reads its script once, whatever it is: a file, a pipe the shell made, a named
// pipe, standard input; a recording's header comes from the same reading, within a script's
// bounds.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "Driver/TemporaryFolder.h"
#include "DriverHarness.h"
#include "support/Files.h"

namespace driver_test {
namespace {

// Runs `command` under bash with RUN naming the built driver, bounded in time (a run that waits
// for ever ends with status 124).
RunResult RunShell(const driver::TemporaryFolder& folder, const std::string& command) {
    const auto out = folder.path() / "out.txt";
    const auto err = folder.path() / "err.txt";
    const std::string script = "cd '" + folder.path().string() + "' && RUN='timeout 60 " +
                               ARMWRESTLE_RUN_BIN + "' && " + command;
    testsupport::WriteFile(folder.path() / "command.sh", script);
    const std::string line = "bash '" + (folder.path() / "command.sh").string() + "' >'" +
                             out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testsupport::ReadFile(out),
            testsupport::ReadFile(err)};
}

TEST(ScriptSource, EveryKindOfInputRunsTheScriptOnce) {
    struct Case {
        const char* what;
        const char* command;
        const char* frameAndTime;  // of the one dump: the recording's frame length shows here
    };
    const Case cases[] = {
        {"a pipe the shell made", "$RUN <(printf 'frames 1\\ndump\\n')",
         R"("frame":2,"time":0.0333)"},
        {"a named pipe", "mkfifo fifo && (printf 'frames 1\\ndump\\n' >fifo &) && $RUN fifo",
         R"("frame":2,"time":0.0333)"},
        {"a recording through a pipe",
         "printf '# armwrestle recording 1\\n# options: --frame 0.02\\nframe 0.02\\ndump\\n' | "
         "$RUN <(cat)",
         R"("frame":2,"time":0.04)"},
        {"a recording on standard input",
         "printf '# armwrestle recording 1\\n# options: --frame 0.02\\nframe 0.02\\ndump\\n' | "
         "$RUN -",
         R"("frame":2,"time":0.04)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const driver::TemporaryFolder folder;
        const RunResult run = RunShell(folder, c.command);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto dumps = LinesStartingWith(run.out, "DUMP ");
        ASSERT_EQ(dumps.size(), 1u) << run.out;
        EXPECT_NE(dumps[0].find(c.frameAndTime), std::string::npos) << dumps[0].substr(0, 80);
    }
}

// Zeros without a line break are one endless line: read up to the script's bound and refused
// there, by the recording header's reader when a recording's header holds them.
TEST(ScriptSource, AnEndlessLineStopsAtTheScriptsBound) {
    struct Case {
        const char* command;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"$RUN <(head -c 20000000 /dev/zero)", 1,
         "line 1: the script is longer than 4194304 bytes\n"},
        {"(printf '# armwrestle recording 1\\n#'; head -c 20000000 /dev/zero) >big && $RUN big", 2,
         "armwrestle-run: line 2 of the recording: the script is longer than 4194304 bytes\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const driver::TemporaryFolder folder;
        const RunResult run = RunShell(folder, c.command);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.starts_with(c.error)) << run.err;
    }
}

}  // namespace
}  // namespace driver_test
