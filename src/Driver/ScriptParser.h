#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Driver/ScriptCommand.h"

namespace driver {

// What parsing depends on: coordinates must lie on this screen, tap rates and waits must fit this
// frame length, `until` names one of the game's states (any name when none are given), and a
// front end may add commands of its own (name -> number of arguments).
struct ScriptContext {
    int screenWidth = 1080;
    int screenHeight = 1920;
    float frameSeconds = 1.0f / 60.0f;
    std::vector<std::string> states;
    std::map<std::string, int, std::less<>> extensions;
};

// Bounds that keep a script from asking for nonsense. kMaxFrames caps the frames of one command
// (`frames`, `seconds`, `until`, `taps`) and of a whole run: about 46 hours at 60 frames a second,
// yet only seconds of work, whatever the frame length.
inline constexpr std::int64_t kMaxFrames = 10'000'000;
inline constexpr double kMaxSeconds = 86'400;
inline constexpr std::size_t kMaxLineBytes = 1024;
inline constexpr std::size_t kMaxScriptBytes = 4u << 20;

struct ParsedLine {
    std::optional<ScriptCommand> command;  // empty for blank and comment lines, and on error
    std::string error;                     // what is wrong, without the line number
};

// Parses one line (without its line break). Strict: wrong arity, malformed or out-of-range
// numbers, coordinates off the screen and unknown commands are errors.
ParsedLine ParseScriptLine(std::string_view text, int lineNumber, const ScriptContext& context);

// The number of frames of `frameSeconds` it takes for `seconds` to pass.
std::int64_t FramesFor(double seconds, float frameSeconds);

// How many taps `taps RATE S` makes.
std::int64_t TapCount(double rate, double seconds);

// A number as the shortest text that reads back the same ("0.5", "60").
std::string FormatNumber(double value);

// A word quoted for an error message, with unprintable bytes escaped and long words cut.
std::string Quoted(std::string_view word);

}  // namespace driver
