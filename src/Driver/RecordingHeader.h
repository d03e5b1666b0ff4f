#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Driver/ScriptReader.h"
#include "Driver/SessionOptions.h"

namespace driver {

// A recording names what the game started from in comment lines at its top, after the magic line
// (ScriptRecorder::kMagicLine): the options it ran with, and the saved store it had loaded.
//   # options: --seed 1735 --screen 540x960 --language English ...
//   # store: HighScore=1200
inline constexpr std::string_view kOptionsMark = "# options: ";
inline constexpr std::string_view kStoreMark = "# store: ";

using StoreEntries = std::vector<std::pair<std::string, std::int32_t>>;

struct RecordingHeader {
    std::vector<std::string> options;  // command-line words, in the order given
    StoreEntries store;
};

// A store key as a store line holds it: printable ASCII as it is, any other byte (and '%', '=',
// '#') as %XX, so every key the store may have reads back the same.
std::string RecordedKey(std::string_view key);

// The options as command-line words that give them back exactly (the frame length as the same
// float), one space between words.
std::string RecordedArguments(const SessionOptions& options);

// The header of a script, when the script is a recording: its first lines, read from `script`,
// which then goes on with the commands. Nothing for any other script (whose first line then comes
// again); `error` says what is wrong with a header that cannot be used.
std::optional<RecordingHeader> ReadRecordingHeader(ScriptReader& script, std::string& error);

// `arguments` with the header's options before them, so those given on the command line win.
std::vector<std::string> WithRecordedOptions(const RecordingHeader& header,
                                             const std::vector<std::string_view>& arguments);

// Writes the entries into the saved store of `folder`, as the recorded game had loaded them.
bool SeedStore(const std::filesystem::path& folder, const StoreEntries& entries);

}  // namespace driver
