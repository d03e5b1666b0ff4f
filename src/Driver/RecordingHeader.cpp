/*
 * Writes and reads the text that lets a recorded game start again from the same options and saved
 * store. RecordedArguments and RecordedKey produce the words and keys; ReadRecordingHeader takes
 * them back from the top of a script, letting through only permitted options and well-formed store
 * entries. WithRecordedOptions then merges the options with the command line, and SeedStore puts
 * the entries in a data folder. The writing and reading halves must change together, or recordings
 * stop being accepted.
 */
#include "Driver/RecordingHeader.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "Driver/ScriptParser.h"
#include "Driver/ScriptRecorder.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"

namespace driver {

namespace {

// There is no default case, so a compiler can warn when the enum gains a platform; a value without
// a case is written as "other".
std::string_view PlatformWord(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::Android:
            return "android";
        case engine::RuntimePlatform::IPhonePlayer:
            return "ios";
        case engine::RuntimePlatform::Other:
            break;
    }
    return "other";
}

// Takes both cases, though RecordedKey writes capitals; -1 marks any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// KEY=VALUE of a store line, the key as RecordedKey wrote it; false when it is not one.
bool ReadStoreEntry(std::string_view text, StoreEntries& into) {
    // The first '=' is the separator, because RecordedKey escapes any '=' in the key: "A%3DB=5"
    // gives the key "A=B" and the value 5.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        return false;
    }
    const std::string_view written = text.substr(0, equals);
    const std::string_view number = text.substr(equals + 1);
    std::string key;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        // Spaces, control bytes and bytes beyond ASCII are refused here, since a written key holds
        // them only as %XX.
        if (c <= ' ' || c > '~') {
            return false;
        }
        if (c != '%') {
            key += c;
            continue;
        }
        // Both digits must lie inside the key: "%41" has its last digit at index 2 of 3 and
        // decodes to 'A', while "%4" fails. The second digit is read only after the first proved
        // good, which also proves the bounds.
        const int high = i + 2 < written.size() ? HexDigit(written[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(written[i + 2]) : -1;
        if (low < 0) {
            return false;
        }
        key += static_cast<char>(high * 16 + low);
        i += 2;
    }
    std::int32_t value = 0;
    // The number must fill the rest of the line and fit in 32 bits; an empty value, trailing text
    // or overflow fails the whole entry.
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || ptr != number.data() + number.size()) {
        return false;
    }
    into.emplace_back(std::move(key), value);
    return true;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        // With no further space, find gives npos, the largest size, and min turns it into the end
        // of the text.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// What a recording may set is what shapes the game it replays: a file someone sends in may not
// choose where the replay saves (--data) or what it writes (--record, --script), nor how it is
// shown. "" when every word is one of those options (or its value), else the first that is not.
std::string NotAShapingOption(const std::vector<std::string>& words) {
    static constexpr std::array<std::string_view, 7> kTakingValues = {
        "--seed", "--screen", "--language", "--platform", "--input", "--games-service", "--frame"};
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The one permitted option without a value, so the word after it is checked as an option.
        if (words[i] == "--dev") {
            continue;
        }
        if (std::find(kTakingValues.begin(), kTakingValues.end(), words[i]) ==
            kTakingValues.end()) {
            return words[i];
        }
        ++i;  // its value, read with the command line's own rules
    }
    return {};
}

}  // namespace

// '%' is escaped along with '=' so that decoding is unambiguous: a key "50%" is written "50%25".
// Bytes beyond ASCII go one at a time, so a two-byte UTF-8 letter becomes two escapes.
std::string RecordedKey(std::string_view key) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte > '~' || c == '=' || c == '%' || c == '#') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string RecordedArguments(const SessionOptions& options) {
    // The frame length is a float; as a double its shortest text reads back to the same float.
    const auto frame = FormatNumber(static_cast<double>(options.frameSeconds));
    // Each option written here must also be known to NotAShapingOption, or the recording is
    // refused when read. No value may contain a space, because SplitWords cuts at spaces and knows
    // no quoting.
    std::string words = "--seed " + std::to_string(options.seed) + " --screen " +
                        std::to_string(options.screenWidth) + "x" +
                        std::to_string(options.screenHeight) + " --language " +
                        engine::SystemLanguageName(static_cast<int>(options.language)) +
                        " --platform " + std::string(PlatformWord(options.platform)) + " --input " +
                        (options.input == InputKind::Touch ? "touch" : "mouse");
    if (options.developerMode) {
        words += " --dev";
    }
    words += std::string(" --games-service ") + (options.gamesServiceSignsIn ? "ok" : "fail");
    return words + " --frame " + frame;
}

// An empty result has two meanings: with `error` untouched the script is simply not a recording
// (or has no lines), with `error` filled its header is unusable. `error` is never cleared here, so
// it should be empty on entry.
std::optional<RecordingHeader> ReadRecordingHeader(ScriptReader& script, std::string& error) {
    ScriptReader::Line line;
    if (!script.Next(line)) {
        return std::nullopt;
    }
    // Drops the carriage return left by a CRLF line ending, which would otherwise spoil the
    // comparison and the last value.
    const auto trim = [](std::string& text) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
    };
    // Trimmed as a copy, so that the line put back below is unchanged.
    std::string first = line.text;
    trim(first);
    if (!ScriptReader::Problem(line).empty() || first != ScriptRecorder::kMagicLine) {
        // Not a recording: the line is the script's first command.
        script.PutBack(std::move(line));
        return std::nullopt;
    }
    RecordingHeader header;
    // The byte is peeked at before the line is taken, so the first line not starting with '#'
    // stays in the script for the commands.
    while (script.PeekByte() == '#' && script.Next(line)) {
        const std::string where = "line " + std::to_string(line.number) + " of the recording: ";
        if (const std::string problem = ScriptReader::Problem(line); !problem.empty()) {
            error = where + problem;
            return std::nullopt;
        }
        std::string& text = line.text;
        trim(text);
        // Comments with neither mark are passed over. A good store line is added to the header by
        // the condition of the second branch, whose body runs only when reading it failed.
        if (text.starts_with(kOptionsMark)) {
            const std::vector<std::string> words =
                SplitWords(std::string_view(text).substr(kOptionsMark.size()));
            if (const std::string word = NotAShapingOption(words); !word.empty()) {
                error = where +
                        "a recording's options may set only --seed, --screen, --language, "
                        "--platform, --input, --games-service, --frame and --dev; got " +
                        Quoted(word);
                return std::nullopt;
            }
            // Several options lines add up, in file order.
            header.options.insert(header.options.end(), words.begin(), words.end());
        } else if (text.starts_with(kStoreMark) &&
                   !ReadStoreEntry(std::string_view(text).substr(kStoreMark.size()),
                                   header.store)) {
            error = where + "a store line holds KEY=VALUE, got " + Quoted(text);
            return std::nullopt;
        }
    }
    return header;
}

std::vector<std::string> WithRecordedOptions(const RecordingHeader& header,
                                             const std::vector<std::string_view>& arguments) {
    // The words are copied into strings of their own, so the result does not depend on the header
    // or the viewed arguments staying alive.
    std::vector<std::string> all = header.options;
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
}

bool SeedStore(const std::filesystem::path& folder, const StoreEntries& entries) {
    const engine::Log quiet;
    engine::KeyValueStore store(quiet, folder);
    for (const auto& [key, value] : entries) {
        // The first entry the store refuses ends the work before Save is called.
        if (!store.SetInt(key, value)) {
            return false;
        }
    }
    return store.Save();
}

}  // namespace driver
