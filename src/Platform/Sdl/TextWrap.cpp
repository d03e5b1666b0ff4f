#include "Platform/Sdl/TextWrap.h"

#include "Platform/Sdl/Utf8Script.h"

namespace sdl {

namespace {

// The position after the letter (with its combining marks) at `at`.
std::size_t NextClusterEnd(std::string_view text, std::size_t at, std::size_t end) {
    NextCodePoint(text, at);
    while (at < end) {
        std::size_t next = at;
        if (!IsCombiningMark(NextCodePoint(text, next))) {
            break;
        }
        at = next;
    }
    return at < end ? at : end;
}

// U+200B ZERO WIDTH SPACE, as UTF-8: the translators put it between the words of a script that
// writes none (Thai), where a line may break.
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

bool ZeroWidthSpaceAt(std::string_view text, std::size_t at, std::size_t end) {
    return end - at >= kZeroWidthSpace.size() &&
           text.substr(at, kZeroWidthSpace.size()) == kZeroWidthSpace;
}

// The length of the break opportunity at `at` (a space or a zero width space), 0 when none.
std::size_t BreakLength(std::string_view text, std::size_t at, std::size_t end) {
    if (text[at] == ' ') {
        return 1;
    }
    return ZeroWidthSpaceAt(text, at, end) ? kZeroWidthSpace.size() : 0;
}

std::size_t SkipBreaks(std::string_view text, std::size_t at, std::size_t end) {
    while (at < end) {
        const std::size_t length = BreakLength(text, at, end);
        if (length == 0) {
            break;
        }
        at += length;
    }
    return at;
}

// A paragraph's spaces at its start are kept (they indent it); zero width spaces take no room,
// so its first line starts after them.
std::size_t SkipZeroWidthSpaces(std::string_view text, std::size_t at, std::size_t end) {
    while (ZeroWidthSpaceAt(text, at, end)) {
        at += kZeroWidthSpace.size();
    }
    return at;
}

std::size_t WordEnd(std::string_view text, std::size_t at, std::size_t end) {
    while (at < end && BreakLength(text, at, end) == 0) {
        ++at;
    }
    return at;
}

}  // namespace

void TextWrapper::Wrap(std::string_view text, int maxWidth, bool wrap, const Measure& measure,
                       std::vector<LineRange>& lines) {
    lines.clear();
    if (text.empty()) {
        return;
    }
    std::size_t begin = 0;
    while (true) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (wrap && maxWidth > 0) {
            WrapParagraph(text, begin, end, maxWidth, measure, lines);
        } else {
            lines.push_back({begin, end});
        }
        if (end == text.size()) {
            break;
        }
        begin = end + 1;
    }
}

void TextWrapper::WrapParagraph(std::string_view text, std::size_t begin, std::size_t end,
                                int maxWidth, const Measure& measure,
                                std::vector<LineRange>& lines) {
    if (begin == end) {
        lines.push_back({begin, end});
        return;
    }
    const std::size_t firstLine = lines.size();
    std::size_t lineBegin = SkipZeroWidthSpaces(text, begin, end);
    std::size_t lineEnd = lineBegin;  // end of the last word that fits
    std::size_t at = lineBegin;
    while (at < end) {
        const std::size_t wordBegin = SkipBreaks(text, at, end);
        if (wordBegin == end) {
            break;
        }
        const std::size_t wordEnd = WordEnd(text, wordBegin, end);
        if (measure(text.substr(lineBegin, wordEnd - lineBegin)) <= maxWidth) {
            lineEnd = wordEnd;
            at = wordEnd;
            continue;
        }
        if (lineEnd > lineBegin) {
            lines.push_back({lineBegin, lineEnd});
            lineBegin = wordBegin;
            lineEnd = wordBegin;
            at = wordBegin;
            continue;
        }
        // A word wider than a whole line: fill the line letter by letter.
        const std::size_t cut = FittingPrefix(text, wordBegin, wordEnd, maxWidth, measure);
        lines.push_back({wordBegin, cut});
        lineBegin = cut;
        lineEnd = cut;
        at = cut;
    }
    if (lineEnd > lineBegin || lines.size() == firstLine) {
        lines.push_back({lineBegin, lineEnd});
    }
}

std::size_t TextWrapper::FittingPrefix(std::string_view text, std::size_t begin, std::size_t end,
                                       int maxWidth, const Measure& measure) const {
    std::size_t fits = NextClusterEnd(text, begin, end);
    while (fits < end) {
        const std::size_t next = NextClusterEnd(text, fits, end);
        if (measure(text.substr(begin, next - begin)) > maxWidth) {
            break;
        }
        fits = next;
    }
    return fits;
}

}  // namespace sdl
