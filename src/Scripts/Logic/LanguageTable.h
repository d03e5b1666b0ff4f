#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// One language's texts by key, as its resource writes them (a "\n" pair stays two characters).
using LanguageDict = std::map<std::string, std::string, std::less<>>;

// The lines of a language resource: breaks are "\r\n", "\n\r" and "\n", tried in that order at
// each position, so either pair is one break; a lone "\r" stays inside its line. Empty lines are
// dropped.
std::vector<std::string_view> SplitLanguageLines(std::string_view text);

// `text` without white space at either end (ASCII white space and the Unicode spaces).
std::string_view TrimWhiteSpace(std::string_view text);

// The longest text a key may have, in bytes: over twice the longest the game ships (a letter in
// Thai), and short enough for a label to be laid out and drawn within a frame.
inline constexpr std::size_t kMaxLanguageValueBytes = 2048;

// Fills `dict` (emptied first) from the lines "key=value" or "key<tab>value": the first tab or
// "=" cuts, key and value are trimmed, a line with neither is skipped. A key met a second time
// stops the reading there: that key is returned, and what was read before it stays. A value
// longer than kMaxLanguageValueBytes is cut there, between two characters; `cut`, when given,
// gets the keys of those values.
std::optional<std::string> ReadLanguageTable(std::string_view text, LanguageDict& dict,
                                             std::vector<std::string>* cut = nullptr);

// A table text as a label shows it: every backslash-"n" pair becomes a line break.
std::string WithLineBreaks(std::string_view text);

}  // namespace game
