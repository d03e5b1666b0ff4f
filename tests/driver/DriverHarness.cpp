/*
 * Runs driver scripts in two ways and picks apart the transcripts they leave. RunInProcess builds
 * a session inside the test process and gathers its lines through callbacks, while RunBinary
 * starts the built program as a child and reads its output from temporary files once it has ended.
 * Both fill a RunResult, so the same helpers serve either: LinesStartingWith pulls out the records
 * of one kind, and DumpInt reads a number from such a record.
 */
#include "DriverHarness.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "support/Files.h"

namespace driver_test {

RunResult RunInProcess(const scene::GameHooks& hooks, std::string_view script,
                       driver::SessionOptions options,
                       const std::function<void(driver::ScriptRunner&)>& setup,
                       std::int64_t frameCap) {
    RunResult result;
    // Declared before the session so that it is destroyed after it; the folder must exist for as
    // long as the session uses it.
    std::optional<driver::TemporaryFolder> temporary;
    if (options.dataFolder.empty()) {
        temporary.emplace();
        options.dataFolder = temporary->path();
    }
    const driver::LineSink output = [&](std::string_view line) {
        result.out.append(line).push_back('\n');
    };
    headless::HeadlessApplication application(options.language, options.platform, output);
    engine::EstimatedTextLayout textLayout;
    driver::Session session(options, hooks, {application, textLayout, output});
    driver::ScriptRunner runner(
        session, [&](std::string_view line) { result.err.append(line).push_back('\n'); },
        {.afterFrame = {},
         .stopRequested = [&] { return application.quitRequested(); },
         .frameCap = frameCap});
    // Has to come before Run, so that the added commands are known when the script uses them.
    if (setup) {
        setup(runner);
    }
    // The braces matter: with parentheses this line would declare a function.
    std::istringstream in{std::string(script)};
    result.status = runner.Run(in);
    return result;
}

namespace {}  // namespace

RunResult RunBinary(const std::vector<std::string>& args, std::string_view input,
                    const Streams& streams) {
    const driver::TemporaryFolder folder;
    const auto inPath = folder.path() / "stdin";
    const auto outPath = folder.path() / "stdout";
    const auto errPath = folder.path() / "stderr";
    // The unnamed stream closes at the end of the statement, so the input is complete on disk
    // before the child opens it.
    std::ofstream(inPath, std::ios::binary) << input;

    std::vector<std::string> argv{ARMWRESTLE_RUN_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    // These point into the strings of argv, which must not change from here on. execv needs the
    // closing null pointer.
    std::vector<char*> pointers;
    for (auto& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        const int in = open(inPath.c_str(), O_RDONLY);
        const auto& outTo = streams.output.empty() ? outPath.string() : streams.output;
        const int out = open(outTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
            dup2(err, 2) < 0) {
            // _exit skips the exit handlers and buffered output copied from the test process. 127
            // is the shell's status for a command that could not be run.
            _exit(127);
        }
        // Closed after the files are open, because an open call would otherwise take descriptor 0
        // again.
        if (streams.inputClosed) {
            close(0);
        }
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    RunResult result;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child) {
        // A death by signal 11 becomes 139, as in a shell. If fork or waitpid fails, the status
        // stays -1.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.out = testsupport::ReadFile(outPath);
    result.err = testsupport::ReadFile(errPath);
    return result;
}

std::vector<std::string> LinesStartingWith(const std::string& text, std::string_view prefix) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) {
            lines.push_back(line);
        }
    }
    return lines;
}

long long DumpInt(const std::string& dumpLine, std::string_view name) {
    // The quotes and colon are part of the key, so "Sound" does not match "btnSound0". The first
    // match counts, and stoll stops at the first character after the number: "frame":51, gives 51.
    const std::string key = "\"" + std::string(name) + "\":";
    const auto at = dumpLine.find(key);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no field " << name << " in " << dumpLine;
        return -1;
    }
    return std::stoll(dumpLine.substr(at + key.size()));
}

}  // namespace driver_test
