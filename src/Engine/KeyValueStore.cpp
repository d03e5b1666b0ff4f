/*
 * Keeps a map of text keys to integers and moves it to and from one text file. Load reads the file
 * whole, strips what a hand editor may have added, refuses the file or skips single bad lines, and
 * fills the map; Save writes the map back through the escaping that ParseLine undoes. fileBytes_
 * follows each change, so SetInt can refuse a value before the file would outgrow what Load
 * accepts. GetInt remembers an entry in lastFound_, which must be cleared before that entry is
 * erased. After a failed read Save writes nothing until a later Load clears unreadable_.
 */
#include "Engine/KeyValueStore.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "Engine/DurableFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An editor may start the file with a UTF-8 byte-order mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the strict UTF-8 sequence at the start of `text` (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when it does not start with one.
std::size_t Utf8SequenceLength(std::string_view text) {
    // The caller must pass at least one byte. The cast matters where char is signed: 0xC3 would
    // otherwise compare as a negative number and pass for ASCII.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 80 80 would be an overlong form, so E0 needs A0 or more after it; ED A0 80 would be
        // the surrogate U+D800, so ED stops at 9F. These bounds hold for the second byte only.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 90 80 80 is U+10000, the first code point that needs four bytes, and F4 8F BF BF is
        // U+10FFFF, the last one.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

constexpr char kHexDigits[] = "0123456789abcdef";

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
                const std::size_t length = Utf8SequenceLength(key.substr(i));
                if (length == 0) {
                    const auto byte = static_cast<unsigned char>(c);
                    const char hex[] = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xf]};
                    out(std::string_view(hex, sizeof hex));
                    // Only one byte is consumed, so a valid character right after a stray byte is
                    // still kept as text: FF 41 becomes \xffA.
                    ++i;
                } else {
                    out(key.substr(i, length));
                    i += length;
                }
                continue;
            }
        }
        ++i;
    }
}

// Must write exactly as many bytes as EntryBytes counts, or fileBytes_ drifts from the size of the
// file Save makes.
void AppendEntry(std::string& out, std::string_view key, std::int32_t value) {
    EscapeKey(key, [&out](std::string_view piece) { out.append(piece); });
    out += '=';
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
    std::size_t bytes = 0;
    EscapeKey(key, [&bytes](std::string_view piece) { bytes += piece.size(); });
    // The two ones are '=' and the line feed: key a=b with value -5 makes a\=b=-5, so 4 + 1 + 2 +
    // 1 = 8 bytes.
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
    const char* problem = nullptr;
};

// Undoes EscapeKey. The first '=' without a backslash ends the key, so a\=b=7 gives key a=b and
// value 7; an empty key is accepted.
LineResult ParseLine(std::string_view line) {
    ParsedLine parsed;
    std::size_t i = 0;
    for (; i < line.size() && line[i] != '='; ++i) {
        if (line[i] != '\\') {
            parsed.key += line[i];
            continue;
        }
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
                // i stands on the 'x', so both digits exist only when i + 2 is still inside the
                // line. Moving i by 2 leaves it on the last digit, and the loop's ++i steps past
                // it.
                const auto byte =
                    i + 2 < line.size() ? HexByte(line[i + 1], line[i + 2]) : std::nullopt;
                if (!byte) {
                    return {std::nullopt, "\\x in key is not followed by two hex digits"};
                }
                parsed.key += *byte;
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
    // from_chars takes a minus sign but no plus or spaces, and reports 2147483648 as out of range.
    // Comparing stop with end refuses trailing text such as 12x.
    const auto [stop, error] = std::from_chars(number.data(), end, parsed.value);
    if (number.empty() || error != std::errc{} || stop != end) {
        return {std::nullopt, "value is not a decimal 32-bit integer"};
    }
    return {std::move(parsed), nullptr};
}

// A file edited by hand on another system may end its lines in "\r\n". Our own files never hold a
// raw '\r' (keys escape it), so dropping the ones before line feeds loses nothing.
void DropCarriageReturnsBeforeLineFeeds(std::string& content) {
    // Compacts in place: out never passes in, so no unread byte is overwritten. In \r\r\n only the
    // second \r goes; a lone one stays.
    std::size_t out = 0;
    for (std::size_t in = 0; in < content.size(); ++in) {
        if (content[in] == '\r' && in + 1 < content.size() && content[in + 1] == '\n') {
            continue;
        }
        content[out++] = content[in];
    }
    content.resize(out);
}

// Why the whole file is unusable, or nullptr when its lines can be read.
const char* FileProblem(std::string_view content) {
    if (content.size() > KeyValueStore::kMaxFileBytes) {
        return "file is over 1 MiB";
    }
    if (!IsValidUtf8(content)) {
        return "file is not valid UTF-8";
    }
    const std::string_view format = KeyValueStore::kFormatLine;
    // The size test comes before content[format.size()] so that the index is in range. Requiring
    // the line feed there also refuses a longer format line that merely starts the same.
    if (content.substr(0, format.size()) != format || content.size() == format.size() ||
        content[format.size()] != '\n') {
        return "format line is missing";
    }
    // Without this, a file cut short could load a wrong number: gold=1234 losing its end reads as
    // a valid gold=12.
    if (content.back() != '\n') {
        return "file ends in the middle of a line";
    }
    return nullptr;
}

}  // namespace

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
    RemoveLeftoverTemporaryFiles(folder_, kFileName);
    Load();
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    // A map never moves its entries, and SetInt changes a value in place, so the remembered entry
    // stays current. A miss is not remembered and leaves the old one standing.
    if (lastFound_ != nullptr && lastFound_->first == key) {
        return lastFound_->second;
    }
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return defaultValue;
    }
    lastFound_ = &*found;
    return found->second;
}

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    const auto found = values_.find(key);
    // A known key costs only the change in digits: 9 to 10 adds one byte. A new key costs its
    // whole line. Nothing is changed until the result has passed the limit.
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
        fileBytes_ -= EntryBytes(found->first, found->second);
        // The pointer may be to this very entry; clearing it for another key costs just one
        // lookup.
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
    // Emptying first means that each early return below leaves the defaults in force. Clearing
    // unreadable_ lets Save work again once a reload succeeds.
    DeleteAll();
    unreadable_ = false;
    if (folder_.empty()) {
        return;
    }
    const fs::path file = folder_ / kFileName;
    std::error_code error;
    // symlink_status does not follow a link, so a link to nothing is not taken for a missing file.
    // The type is tested before error because a missing file may set error too.
    const fs::file_status status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found) {
        return;
    }
    std::string why;
    std::optional<std::string> content;
    if (!error && !fs::is_regular_file(fs::status(file, error))) {
        why = "not a regular file";
    } else {
        // The cap leaves room for the mark, which is gone by the time FileProblem checks the size.
        content =
            error ? std::nullopt : ReadFileCapped(file, kMaxFileBytes + kByteOrderMark.size(), why);
        if (!content) {
            // The bytes may be fine; only reading them failed. Replacing them with defaults would
            // lose the player's progress for a fault of the moment.
            unreadable_ = true;
            log_.Error(std::string("Could not read ") + kFileName + " (" +
                       (error ? error.message() : why) +
                       "); it is left as it is and nothing is saved over it; starting from "
                       "defaults");
            return;
        }
        if (content->starts_with(kByteOrderMark)) {
            content->erase(0, kByteOrderMark.size());
        }
        DropCarriageReturnsBeforeLineFeeds(*content);
        if (const char* problem = FileProblem(*content)) {
            why = problem;
            content.reset();
        }
    }
    // Reached with a file that is of the wrong kind or has bad content. unreadable_ stays false
    // here, so a later Save may write a new file.
    if (!content) {
        log_.Error(std::string("Could not read ") + kFileName + " (" + why + "); " +
                   KeepFileAside(folder_, kFileName) + "; starting from defaults");
        return;
    }
    const std::string_view text = *content;
    std::size_t start = std::string_view(kFormatLine).size() + 1;
    for (int lineNumber = 2; start < text.size(); ++lineNumber) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        LineResult result = ParseLine(text.substr(start, end - start));
        start = end + 1;
        // One bad line, an empty one included, costs only itself. It is not kept in memory, so the
        // next successful Save drops it from the file.
        if (!result.entry) {
            log_.Warning(std::string(kFileName) + " line " + std::to_string(lineNumber) +
                         " skipped: " + result.problem);
            continue;
        }
        // When a key appears twice the later line wins, also when one spelling is escaped: \x41=1
        // then A=2 leaves A at 2.
        values_.insert_or_assign(std::move(result.entry->key), result.entry->value);
    }
    // Counted from the map, not from the text read: skipped and repeated lines are gone, and
    // a=007, 6 bytes with its line feed, will be written as a=7, 4 bytes.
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
    // The map is sorted by key, so the same values make the same bytes whatever order they were
    // set in.
    for (const auto& [key, value] : values_) {
        AppendEntry(content, key, value);
    }
    if (const auto problem = ReplaceFileDurably(folder_, kFileName, content, saves_)) {
        log_.Error(std::string("Could not save ") + kFileName + ": " + *problem);
        return false;
    }
    return true;
}

}  // namespace engine
