/*
 * Turns the raw text of a language resource into a key-to-text map, and prepares single texts for
 * display. Reading runs in one pass: the text is split into lines, each line is cut at its first
 * separator, and both halves are trimmed before they enter the map. Lines, keys and values are
 * views into the caller's text until the map takes its own copies, so that text must outlive the
 * views.
 */
#include "Scripts/Logic/LanguageTable.h"

#include <array>

namespace game {
namespace {

// "\n\r" has to stand before "\n": otherwise the shorter break would match first and leave the
// "\r" at the head of the next line.
constexpr std::array<std::string_view, 3> kLineBreaks = {"\r\n", "\n\r", "\n"};

// The Unicode white space beyond ASCII, as UTF-8: next line, no-break space, ogham space, the
// typographic spaces, line and paragraph separators, narrow no-break, medium mathematical and
// ideographic space.
constexpr std::array<std::string_view, 19> kWideSpaces = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The length of the white space that `text` starts (or, with `atEnd`, ends) with: 0 when none.
std::size_t SpaceLength(std::string_view text, bool atEnd) {
    // front() and back() need at least one character, so the empty case leaves first.
    if (text.empty()) {
        return 0;
    }
    if (IsAsciiSpace(atEnd ? text.back() : text.front())) {
        return 1;
    }
    for (std::string_view space : kWideSpaces) {
        if (atEnd ? text.ends_with(space) : text.starts_with(space)) {
            return space.size();
        }
    }
    return 0;
}

// The longest start of `text` within `bytes` that ends between two UTF-8 characters.
std::string_view CutBetweenCharacters(std::string_view text, std::size_t bytes) {
    // Needs `bytes` to be less than text.size(), since text[end] is read; the caller cuts only
    // longer values. With 2048 bytes and a three-byte character starting at 2046, `end` steps back
    // over the continuation bytes at 2048 and 2047 and stops at 2046, dropping that character
    // whole.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

}  // namespace

std::vector<std::string_view> SplitLanguageLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t at = 0;
    auto take = [&](std::size_t end) {
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
    };
    while (at < text.size()) {
        std::size_t breakLength = 0;
        for (std::string_view lineBreak : kLineBreaks) {
            if (text.substr(at).starts_with(lineBreak)) {
                breakLength = lineBreak.size();
                break;
            }
        }
        if (breakLength == 0) {
            ++at;
            continue;
        }
        take(at);
        at += breakLength;
        start = at;
    }
    // The last line may have no break after it.
    take(text.size());
    return lines;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    // SpaceLength measures one character at a time, so this repeats until it returns 0, which it
    // also does once the text is empty.
    while (const std::size_t n = SpaceLength(text, false)) {
        text.remove_prefix(n);
    }
    while (const std::size_t n = SpaceLength(text, true)) {
        text.remove_suffix(n);
    }
    return text;
}

std::optional<std::string> ReadLanguageTable(std::string_view text, LanguageDict& dict,
                                             std::vector<std::string>* cut) {
    dict.clear();
    for (std::string_view line : SplitLanguageLines(text)) {
        // Only the first separator counts: "a=b=c" gives the key "a" and the value "b=c".
        const std::size_t cutter = line.find_first_of("\t=");
        if (cutter == std::string_view::npos) {
            continue;
        }
        const std::string_view key = TrimWhiteSpace(line.substr(0, cutter));
        std::string_view value = TrimWhiteSpace(line.substr(cutter + 1));
        if (value.size() > kMaxLanguageValueBytes) {
            // The cut can land just after a space inside the text, so the end is trimmed again.
            value = TrimWhiteSpace(CutBetweenCharacters(value, kMaxLanguageValueBytes));
            if (cut != nullptr) {
                cut->emplace_back(key);
            }
        }
        // emplace leaves an existing entry alone, so the first value of a repeated key is the one
        // kept.
        if (!dict.emplace(std::string(key), std::string(value)).second) {
            return std::string(key);
        }
    }
    return std::nullopt;
}

std::string WithLineBreaks(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A backslash before anything but "n", or at the very end, is copied as it is. The result
        // is never longer than the input, so the reserve above suffices.
        if (text[at] == '\\' && at + 1 < text.size() && text[at + 1] == 'n') {
            shown.push_back('\n');
            ++at;
        } else {
            shown.push_back(text[at]);
        }
    }
    return shown;
}

}  // namespace game
