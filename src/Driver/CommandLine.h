#pragma once

#include <span>
#include <string>
#include <string_view>

#include "Driver/SessionOptions.h"

namespace driver {

// The options of `armwrestle-run`, read from its arguments.
struct CommandLine {
    SessionOptions options;
    bool dataFolderGiven = false;  // without --data the run uses a fresh temporary folder
    std::string script = "-";      // a file, or "-" for standard input
    bool help = false;
    std::string error;  // what is wrong with the arguments; empty when they are fine
};

CommandLine ParseCommandLine(std::span<const std::string_view> args);

extern const char* const kRunUsage;

}  // namespace driver
