#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Driver/ScriptRunner.h"
#include "Driver/SessionOptions.h"
#include "Scene/GameHooks.h"

namespace driver_test {

struct RunResult {
    int status = -1;
    std::string out;  // the transcript
    std::string err;
};

// Runs a script in this process on a session of the given scene (the data folder is a fresh
// temporary one unless the options name one).
// `setup` may add a front end's own commands to the runner first; `frameCap` bounds the run.
RunResult RunInProcess(const scene::GameHooks& hooks, std::string_view script,
                       driver::SessionOptions options = {},
                       const std::function<void(driver::ScriptRunner&)>& setup = {},
                       std::int64_t frameCap = driver::kMaxFrames);

// Where a run's standard streams lead when not to the usual files: standard output to another
// file (such as /dev/full; `out` then stays empty), standard input closed.
struct Streams {
    std::string output;
    bool inputClosed = false;
};

// Runs the built armwrestle-run with the arguments, feeding `input` to its standard input.
RunResult RunBinary(const std::vector<std::string>& args, std::string_view input = {},
                    const Streams& streams = {});

// The lines of a transcript that start with `prefix`.
std::vector<std::string> LinesStartingWith(const std::string& text, std::string_view prefix);

// The value of an integer field `"name":N` of a DUMP line; fails the test when it is missing.
long long DumpInt(const std::string& dumpLine, std::string_view name);

}  // namespace driver_test
