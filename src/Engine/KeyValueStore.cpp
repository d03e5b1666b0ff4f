/*
 * Keeps integers by text key in a sorted map and turns them into a file of escaped key=value lines
 * and back. Load empties the map, then puts each line that ReadLineFile hands over through
 * ParseLine, which undoes the escapes EscapeKey writes when Save builds the file. fileBytes_
 * follows the size of that file through every change, so SetInt can refuse growth past the limit
 * without building it. Load also sets unreadable_, which makes Save refuse to write until a later
 * Load clears it.
 */
#include "Engine/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "Engine/DurableFile.h"
#include "Engine/LineFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kHexDigits[] = "0123456789abcdef";

// Takes lowercase digits only, the ones kHexDigits writes: 'c' and '3' give 12 * 16 + 3 = 195,
// while 'C' is refused.
std::optional<char> HexByte(char high, char low) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        return -1;
    };
    const int h = digit(high);
    const int l = digit(low);
    if (h < 0 || l < 0) {
        return std::nullopt;
    }
    return static_cast<char>(h * 16 + l);
}

// Keys are any bytes; the file stays one valid UTF-8 line per key: separators and line breaks
// are escaped, and so is every byte that is not part of a UTF-8 character (as \xhh). The pieces
// go to `out`, which appends them or only counts them.
template <class Out>
void EscapeKey(std::string_view key, Out&& out) {
    for (std::size_t i = 0; i < key.size();) {
        const char c = key[i];
        switch (c) {
            case '\\':
                out("\\\\");
                break;
            case '=':
                out("\\=");
                break;
            case '\n':
                out("\\n");
                break;
            case '\r':
                out("\\r");
                break;
            case '\0':
                out("\\0");
                break;
            default: {
                // The escapes above are all ASCII, and no byte of a longer UTF-8 character is, so
                // testing the first byte alone is enough there.
                const std::size_t length = Utf8SequenceLength(key.substr(i));
                if (length == 0) {
                    const auto byte = static_cast<unsigned char>(c);
                    // Byte 0xff becomes the four characters \xff. The array has no terminating
                    // zero, so its size goes along with it.
                    const char hex[] = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
                    out(std::string_view(hex, sizeof hex));
                    ++i;
                } else {
                    out(key.substr(i, length));
                    i += length;
                }
                // Goes on with the for loop: this branch has already moved i, by a whole character
                // or one byte, and must not reach the ++i below.
                continue;
            }
        }
        ++i;
    }
}

void AppendEntry(std::string& out, std::string_view key, std::int32_t value) {
    EscapeKey(key, [&out](std::string_view piece) { out.append(piece); });
    out += '=';
    // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
    char number[16];
    const auto written = std::to_chars(number, number + sizeof number, value);
    out.append(number, written.ptr);
    out += '\n';
}

std::size_t DecimalLength(std::int32_t value) {
    char number[16];
    return static_cast<std::size_t>(std::to_chars(number, number + sizeof number, value).ptr -
                                    number);
}

// The bytes of the line `key=value` in the file, counted without building it.
std::size_t EntryBytes(std::string_view key, std::int32_t value) {
    // Must count exactly what AppendEntry writes. Key "a=b" with value -5 is 4 bytes escaped, 1
    // for '=', 2 for the number and 1 for the line feed: 8.
    std::size_t bytes = 0;
    EscapeKey(key, [&bytes](std::string_view piece) { bytes += piece.size(); });
    return bytes + 1 + DecimalLength(value) + 1;
}

constexpr std::size_t kHeaderBytes = std::string_view(KeyValueStore::kFormatLine).size() + 1;

struct ParsedLine {
    std::string key;
    std::int32_t value = 0;
};

// Either the entry of one key=value line or why it was refused.
struct LineResult {
    std::optional<ParsedLine> entry;
    // Null when entry is set; otherwise a string literal, so it outlives the line it speaks of.
    const char* problem = nullptr;
};

// The first '=' without a backslash before it ends the key: a\=b=7 gives key "a=b" and value 7. An
// empty key is accepted.
LineResult ParseLine(std::string_view line) {
    ParsedLine parsed;
    std::size_t i = 0;
    for (; i < line.size() && line[i] != '='; ++i) {
        if (line[i] != '\\') {
            parsed.key += line[i];
            continue;
        }
        // Steps onto the character after the backslash, so an escaped '=' never reaches the loop's
        // own test.
        if (++i == line.size()) {
            return {std::nullopt, "key ends inside an escape"};
        }
        switch (line[i]) {
            case '\\':
                parsed.key += '\\';
                break;
            case '=':
                parsed.key += '=';
                break;
            case 'n':
                parsed.key += '\n';
                break;
            case 'r':
                parsed.key += '\r';
                break;
            case '0':
                parsed.key += '\0';
                break;
            case 'x': {
                const auto byte =
                    i + 2 < line.size() ? HexByte(line[i + 1], line[i + 2]) : std::nullopt;
                if (!byte) {
                    return {std::nullopt, "\\x in key is not followed by two hex digits"};
                }
                parsed.key += *byte;
                // Leaves i on the second hex digit; the loop's ++i then passes it.
                i += 2;
                break;
            }
            default:
                return {std::nullopt, "unknown escape in key"};
        }
    }
    if (i == line.size()) {
        return {std::nullopt, "no '=' between key and value"};
    }
    const std::string_view number = line.substr(i + 1);
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, parsed.value);
    // from_chars stops at the first character it can't use, so "7x" is caught by stop != end.
    // "+7", " 7" and numbers beyond 32 bits are refused too.
    if (number.empty() || error != std::errc{} || stop != end) {
        return {std::nullopt, "value is not a decimal 32-bit integer"};
    }
    return {std::move(parsed), nullptr};
}

}  // namespace

// The early returns skip Load, so fileBytes_ starts at the size of the format line for SetInt to
// build on.
KeyValueStore::KeyValueStore(const Log& log, std::filesystem::path folder)
    : log_(log), folder_(std::move(folder)), fileBytes_(kHeaderBytes) {
    if (folder_.empty()) {
        return;
    }
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error || !fs::is_directory(folder_, error)) {
        log_.Error("Could not create the data folder '" + folder_.string() +
                   "': " + (error ? error.message() : "not a folder") +
                   "; progress is kept in memory only");
        return;
    }
    heldFolder_ = FolderHandle(folder_);
    RemoveLeftoverTemporaryFiles(folder_, kFileName);
    Load();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (lastFound_ != nullptr && lastFound_->first == key) {
        return lastFound_->second;
    }
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    // Only hits are remembered, so adding a key later cannot make a remembered miss wrong. This
    // const method writes a member, so calls from several threads need a lock.
    lastFound_ = &*found;
    return found->second;
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    const auto found = values_.find(key);
    // A known key changes only by its digits: 9 to 10 adds one byte. A new key adds its whole
    // line.
    const std::size_t bytes = found != values_.end()
                                  ? fileBytes_ - DecimalLength(found->second) + DecimalLength(value)
                                  : fileBytes_ + EntryBytes(key, value);
    if (bytes > kMaxFileBytes) {
        log_.Error(std::string("Could not keep a value: ") + kFileName +
                   " would pass 1 MiB, more than a start reads; the change is refused");
        return false;
    }
    fileBytes_ = bytes;
    if (found != values_.end()) {
        // Changed in place, so lastFound_ stays valid and sees the new value.
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    return true;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        // Counted before the erase, while the entry still exists.
        fileBytes_ -= EntryBytes(found->first, found->second);
        lastFound_ = nullptr;
        values_.erase(found);
    }
}

void KeyValueStore::DeleteAll() {
    lastFound_ = nullptr;
    values_.clear();
    fileBytes_ = kHeaderBytes;
}

void KeyValueStore::Load() {
    // Goes through DeleteAll so that lastFound_ is cleared along with the entries it may point
    // into.
    DeleteAll();
    unreadable_ = false;
    if (folder_.empty()) {
        return;
    }
    const LineFileRules rules{kFileName, kFormatLine, kMaxFileBytes, "starting from defaults"};
    const LineFileRead read =
        ReadLineFile(log_, folder_, rules, [this](std::string_view line, std::string& what) {
            LineResult result = ParseLine(line);
            if (!result.entry) {
                // With no '=' find returns npos, and min then takes the whole line.
                what = line.substr(0, std::min(line.find('='), line.size()));
                return result.problem;
            }
            // The log names a key as the file writes it.
            EscapeKey(result.entry->key, [&what](std::string_view piece) { what += piece; });
            // The key is moved from here, so its name for the log is built first. When a key
            // occurs twice, the later line wins.
            values_.insert_or_assign(std::move(result.entry->key), result.entry->value);
            // Both returns of the lambda must have one type; a bare nullptr would not match
            // result.problem.
            return static_cast<const char*>(nullptr);
        });
    // The file is still there, unread or not moved aside: it is not ours to replace.
    unreadable_ = read == LineFileRead::LeftAlone;
    // Counted from the map, not from the file read: repeated keys and needless escapes such as
    // \x41 for 'A' make the next saved file a different size.
    fileBytes_ = kHeaderBytes;
    for (const auto& [key, value] : values_) {
        fileBytes_ += EntryBytes(key, value);
    }
}

bool KeyValueStore::Save() {
    if (folder_.empty()) {
        return true;
    }
    if (unreadable_) {
        return false;
    }
    std::string content = kFormatLine;
    content.reserve(fileBytes_);
    content += '\n';
    // The map is sorted by key, so the same values always make the same bytes.
    for (const auto& [key, value] : values_) {
        AppendEntry(content, key, value);
    }
    return failedSaves_.Note(log_, kFileName,
                             ReplaceFileDurably(folder_, heldFolder_, kFileName, content, saves_),
                             "progress is not being saved");
}

}  // namespace engine
