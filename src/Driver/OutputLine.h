#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace driver {

// Where the driver's transcript goes, one line per call, without the newline.
using LineSink = std::function<void(std::string_view line)>;

// Keeps a transcript line on one line whatever the game put in it: line breaks and other
// control bytes become visible escapes (\n, \r, \xNN); everything else passes through.
std::string OneLine(std::string_view text);
// The same, appended to `out` (which allocates nothing once it has the room).
void AppendOneLine(std::string& out, std::string_view text);

// Writes `line` and a newline to `stream`: the transcript on stdout, messages on stderr.
void PrintLine(std::FILE* stream, std::string_view line);

}  // namespace driver
