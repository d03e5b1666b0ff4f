// armwrestle-run: the game without a window, driven by a script; prints a transcript of what
// happens. Tests, the balance tools and bug reports rely on its options, commands and output.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "Driver/CommandLine.h"
#include "Driver/DataFolderLock.h"
#include "Driver/ProgramPaths.h"
#include "Driver/RecordingHeader.h"
#include "Driver/ScriptRunner.h"
#include "Driver/Session.h"
#include "Driver/TemporaryFolder.h"
#include "Engine/TextLayout.h"
#include "Platform/Headless/HeadlessApplication.h"
#include "Scene/GameHooks.h"

namespace {

// Runs a script against a game without a window and turns the outcome into an exit status. main
// parses the arguments, parses them again if the script carries recorded options, and passes the
// result to Run. Run opens the script, settles the data folder and locks it before it builds the
// session, so a session never starts on a folder that another copy has locked. The status of a
// finished run then passes through WithTranscriptWritten, which can turn it into a failure.
constexpr int kBadArguments = 2;

int BadArguments(std::string_view what) {
    // A string_view need not end in a null byte, so the length is passed as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "armwrestle-run: %.*s\n%s", static_cast<int>(what.size()), what.data(),
                 driver::kRunUsage);
    return kBadArguments;
}

// A path that cannot be used: the arguments were well formed, so no usage.
int BadPath(const std::string& what) {
    std::fprintf(stderr, "armwrestle-run: %s\n", what.c_str());
    return kBadArguments;
}

// Opens the script once, for its header and its commands alike: a pipe cannot be read twice.
int OpenScript(const driver::CommandLine& line, std::ifstream& file) {
    if (line.script != "-") {
        if (const std::string error = driver::OpenScriptFile(line.script, file); !error.empty()) {
            return BadPath(error);
        }
    } else if (::fcntl(STDIN_FILENO, F_GETFD) == -1) {
        return BadArguments("no script: the standard input is closed");
    } else {
        // A tool may feed the script through a pipe and wait for each answer.
        std::setvbuf(stdout, nullptr, _IOLBF, 0);
    }
    return 0;
}

int Run(driver::CommandLine& line, const driver::StoreEntries& recordedStore,
        driver::ScriptReader& script) {
    std::optional<driver::TemporaryFolder> temporary;
    if (line.dataFolderGiven) {
        if (const std::string error = driver::MakeDataFolder(line.options.dataFolder);
            !error.empty()) {
            return BadPath(error);
        }
    } else {
        temporary.emplace();
        line.options.dataFolder = temporary->path();
        // A recording starts from the store its game had; a folder given keeps its own.
        if (!recordedStore.empty() && !driver::SeedStore(line.options.dataFolder, recordedStore)) {
            return BadArguments("cannot write the recording's saved store");
        }
    }
    const driver::DataFolderLock lock(line.options.dataFolder);
    if (lock.outcome() == driver::DataFolderLock::Outcome::InUse) {
        std::fprintf(stderr,
                     "armwrestle-run: the game is already running with the data folder %s; one "
                     "copy at a time may use it\n",
                     line.options.dataFolder.c_str());
        return kBadArguments;
    }
    if (lock.outcome() == driver::DataFolderLock::Outcome::Unavailable) {
        // Unlocked, a second copy could save over this one's progress.
        std::fprintf(stderr,
                     "armwrestle-run: cannot lock the data folder %s (%s); one copy at a time "
                     "may use it, so this one does not start\n",
                     line.options.dataFolder.c_str(), lock.problem().c_str());
        return kBadArguments;
    }

    const driver::LineSink output = [](std::string_view text) { driver::PrintLine(stdout, text); };
    headless::HeadlessApplication application(line.options.language, line.options.platform, output);
    engine::EstimatedTextLayout textLayout;
    driver::Session session(line.options, scene::MakeGameHooks(),
                            {application, textLayout, output});
    driver::ScriptRunner runner(
        session, [](std::string_view text) { driver::PrintLine(stderr, text); },
        {.afterFrame = {}, .stopRequested = [&] { return application.quitRequested(); }});
    return runner.Run(script);
}

// A transcript that did not reach its reader (a full disk, a closed output) is a failed run.
int WithTranscriptWritten(int status) {
    // The flush reports a failure in the last buffered output, and ferror remembers one from any
    // earlier write. Either replaces the script's status, so a run that ended with 0 on a full
    // disk still fails.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fputs("armwrestle-run: could not write the transcript to the standard output\n",
                   stderr);
        return driver::ScriptRunner::kFailed;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    driver::CommandLine line = driver::ParseCommandLine(args);
    if (!line.error.empty()) {
        return BadArguments(line.error);
    }
    if (line.help) {
        std::fputs(driver::kRunUsage, stdout);
        return 0;
    }
    std::ifstream file;
    if (const int status = OpenScript(line, file); status != 0) {
        return status;
    }
    driver::ScriptReader script(line.script == "-" ? std::cin : file);
    // A recording names the options its game ran with; those given here still win.
    std::string headerError;
    const auto recording = driver::ReadRecordingHeader(script, headerError);
    if (!headerError.empty()) {
        return BadArguments(headerError);
    }
    if (recording) {
        const std::vector<std::string> words = driver::WithRecordedOptions(*recording, args);
        line = driver::ParseCommandLine(std::vector<std::string_view>(words.begin(), words.end()),
                                        recording->options.size());
        if (!line.error.empty()) {
            return BadArguments("the recording's options: " + line.error);
        }
    }
    try {
        return WithTranscriptWritten(
            Run(line, recording ? recording->store : driver::StoreEntries{}, script));
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "armwrestle-run: %s\n", error.what());
        return driver::ScriptRunner::kFailed;
    }
}
