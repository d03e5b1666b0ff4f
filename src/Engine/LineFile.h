#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "Engine/Log.h"

namespace engine {

// The data folder's own text files (the saved store, the local games service's records) are read
// by one set of rules: a format line, then one record a line; at most `maxBytes`; a byte-order
// mark and Windows line ends are taken as an editor leaves them. A bad line is skipped with a
// warning. A file damaged as a whole (bytes that are not UTF-8, a cut in the middle of a line,
// too long) keeps every line that still reads and is kept aside, and the log says what came back
// and what did not; a file without our format line is kept aside whole. A file that cannot be
// read (a permission, an I/O error) or that could not be kept aside is left where it is, and
// nothing may be saved over it.
struct LineFileRules {
    std::string_view name;        // "prefs.txt"
    std::string_view formatLine;  // "armwrestle-prefs 1"
    std::size_t maxBytes = 0;
    std::string_view
        startsWith;  // how play starts when nothing came back ("starting from defaults")
};

enum class LineFileRead {
    Missing,    // no file: a first start
    Read,       // read whole (bad lines skipped)
    KeptAside,  // unusable or damaged; what still read was taken in
    LeftAlone,  // not read, or not moved aside: never save over it
};

// Takes in one record line; returns nullptr, or why the line was refused. `what` may be set to
// what the line names ("HighScore"), for the log of a damaged file.
using TakeLine = std::function<const char*(std::string_view line, std::string& what)>;

LineFileRead ReadLineFile(const Log& log, const std::filesystem::path& folder,
                          const LineFileRules& rules, const TakeLine& take);

// The strict UTF-8 check the files are held to (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);
// The length of the strict UTF-8 sequence at the start of `text`, or 0 when it starts with none.
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace engine
