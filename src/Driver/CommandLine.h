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

// The first `recordedWords` of `args` come from a recording's header, where a language may be any
// a device names (a person's --language is one of the game's eight).
CommandLine ParseCommandLine(std::span<const std::string_view> args, std::size_t recordedWords = 0);

// The game's languages, as --language names them: "English, Indonesian, ...".
std::string LanguageList();

extern const char* const kRunUsage;

}  // namespace driver
