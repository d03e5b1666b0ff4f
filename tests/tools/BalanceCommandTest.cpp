// armwrestle-balance as it is run: what it writes, what it says on a terminal and nothing when
// its output goes to a file, and its refusals.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/Files.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind. The status is the exit code, or -1 when a signal ended the program or
// no terminal could be opened, so neither case passes for 0 or 2.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// The process id keeps test programs running side by side apart, the name the tests of one
// program. Whatever stood there goes first, so an earlier run's file is not read as this run's
// output.
fs::path Scratch(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() /
                            ("armwrestle-balance-test-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Runs in the forked child and replaces it. The argv pointers lead into program and args, which
// both outlive the call. execv returns only on failure; _exit then ends the child with 127 without
// flushing the stdio buffers it copied from the parent.
[[noreturn]] void Exec(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = ARMWRESTLE_BALANCE_BIN;
    argv.push_back(program.data());
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Output into files, as from a script or CI.
Ran IntoFiles(const std::vector<std::string>& args, const fs::path& scratch) {
    const fs::path out = scratch / "stdout";
    const fs::path err = scratch / "stderr";
    const pid_t child = fork();
    if (child == 0) {
        freopen(out.c_str(), "w", stdout);
        freopen(err.c_str(), "w", stderr);
        Exec(args);
    }
    Ran run;
    run.status = Wait(child);
    // Read only after Wait: until the program has ended, the files may be incomplete.
    run.out = testsupport::ReadFile(out);
    run.err = testsupport::ReadFile(err);
    return run;
}

// Standard error on a terminal, as a person runs it.
Ran OnATerminal(const std::vector<std::string>& args, const fs::path& scratch) {
    int terminal = -1;
    int device = -1;
    if (openpty(&terminal, &device, nullptr, nullptr, nullptr) != 0) {
        return {};
    }
    const fs::path out = scratch / "stdout";
    const pid_t child = fork();
    if (child == 0) {
        close(terminal);
        freopen(out.c_str(), "w", stdout);
        dup2(device, STDERR_FILENO);
        Exec(args);
    }
    // The parent must close its own copy of the device, or the read below would never see the end.
    // Once the last holder is gone, Linux fails the read, n is -1 and the loop stops.
    close(device);
    Ran run;
    char buffer[4096];
    // Reading comes before Wait, because a program that filled the terminal's buffer would block
    // and never exit.
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) {
        run.err.append(buffer, static_cast<std::size_t>(n));
    }
    close(terminal);
    run.status = Wait(child);
    run.out = testsupport::ReadFile(out);
    return run;
}

// The rates are first, last and step, so 6 7 1 means two rates, 6 and 7.
const std::vector<std::string> kSmallPlan = {"--seeds", "1", "--rates", "6",
                                             "7",       "1", "--jobs",  "3"};

TEST(BalanceCommand, WritesTheTableAndTheChartAndSaysNothingIntoAFile) {
    const fs::path scratch = Scratch("files");
    std::vector<std::string> args = kSmallPlan;
    args.push_back((scratch / "out").string());
    const Ran run = IntoFiles(args, scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no progress line when standard error is not a terminal";
    EXPECT_NE(run.out.find("| Hard | keen player |"), std::string::npos) << run.out;
    const std::string csv = testsupport::ReadFile(scratch / "out" / "balance.csv");
    // The header, then every opponent (9 and Endless' 30) by every player at both rates.
    std::size_t rows = 0;
    for (const char c : csv) {
        rows += c == '\n' ? 1 : 0;
    }
    EXPECT_EQ(rows, 1u + 39u * 3u * 2u);
    EXPECT_NE(csv.find("\nEndless,30,10,"), std::string::npos);
    EXPECT_TRUE(testsupport::ReadFile(scratch / "out" / "balance.svg").ends_with("</svg>\n"));
    fs::remove_all(scratch);
}

TEST(BalanceCommand, TellsHowFarItIsOnATerminal) {
    const fs::path scratch = Scratch("terminal");
    std::vector<std::string> args = kSmallPlan;
    args.push_back((scratch / "out").string());
    const Ran run = OnATerminal(args, scratch);
    EXPECT_EQ(run.status, 0) << run.err;
    // One game plays both rates, so the total is 39 opponents by 3 players by 1 seed = 117, half
    // the 234 data rows of the CSV.
    EXPECT_NE(run.err.find(" / 117 games"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("117 / 117 games"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("done in "), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("| Endless | round 1 |"), std::string::npos);
    fs::remove_all(scratch);
}

TEST(BalanceCommand, RefusesWhatIsNoPlan) {
    const fs::path scratch = Scratch("refusals");
    const std::string folder = (scratch / "out").string();
    // A zero or a share above 1, an option short of a value so that the folder lands in its place,
    // rates that run backwards, and a plan without a folder.
    const std::vector<std::vector<std::string>> refused = {
        {"--average", "0", "0.2", folder},
        {"--keen", "250", "1.5", folder},
        {"--average", "400", folder},
        {"--jobs", "0", folder},
        {"--seeds", "0", folder},
        {"--rates", "7", "6", "1", folder},
        {"--seeds", "1"},
    };
    for (const auto& args : refused) {
        const Ran run = IntoFiles(args, scratch);
        std::string line;
        for (const std::string& arg : args) {
            line += arg + " ";
        }
        // Status 2 is the command's own refusal; a program that could not be started would give
        // 127 from Exec.
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_NE(run.err.find("usage: armwrestle-balance"), std::string::npos) << line;
    }
    EXPECT_FALSE(fs::exists(scratch / "out" / "balance.csv"));
    fs::remove_all(scratch);
}

}  // namespace
