#include "Engine/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Engine/Utf8.h"

namespace engine {

namespace {

constexpr float kEmPerCodePoint = 0.55f;
constexpr char32_t kZeroWidthSpace = 0x200b;

bool IsZeroWidth(char32_t c) {
    return (c >= 0x0300 && c <= 0x036f)     // combining diacritics (Vietnamese tone marks)
           || c == 0x0e31                   // Thai vowel and tone marks above and below
           || (c >= 0x0e34 && c <= 0x0e3a)  //
           || (c >= 0x0e47 && c <= 0x0e4e)  //
           || (c >= 0x200b && c <= 0x200f)  // zero-width space, joiners, direction marks
           || (c >= 0xfe00 && c <= 0xfe0f)  // variation selectors
           || c == 0xfeff;
}

// Greedy word wrap of one paragraph, in code-point units; at least one line. Lines break at
// spaces and at zero-width spaces (set between the words of a script that writes no spaces),
// which take no room.
int CountParagraphLines(std::string_view paragraph, long maxUnits) {
    int lines = 1;
    long lineUnits = 0;
    long wordUnits = 0;
    long gap = 0;  // the room between the word being read and the one before it
    auto placeWord = [&] {
        if (lineUnits > 0 && lineUnits + gap + wordUnits <= maxUnits) {
            lineUnits += gap + wordUnits;
        } else {
            if (lineUnits > 0) {
                ++lines;
            }
            // A word wider than the line breaks wherever it must.
            const long extraLines = (wordUnits - 1) / maxUnits;
            lines += static_cast<int>(extraLines);
            lineUnits = wordUnits - extraLines * maxUnits;
        }
        wordUnits = 0;
        gap = 0;
    };
    for (std::size_t at = 0; at < paragraph.size();) {
        const char32_t c = NextCodePoint(paragraph, at);
        if (c == U' ' || c == kZeroWidthSpace) {
            if (wordUnits > 0) {
                placeWord();
            }
            gap = std::max(gap, c == U' ' ? 1L : 0L);
        } else if (!IsZeroWidth(c)) {
            ++wordUnits;
        }
    }
    if (wordUnits > 0) {
        placeWord();
    }
    return lines;
}

}  // namespace

int EstimatedTextLayout::CountLines(const Text& text) {
    const std::string_view words = text.text();
    if (words.empty()) {
        return 0;
    }
    const float width = text.gameObject().transform.size.x;
    const float unitWidth = kEmPerCodePoint * text.fontSize;
    long maxUnits = 0;
    if (text.wrap && width > 0 && unitWidth > 0) {
        maxUnits = std::max(1L, static_cast<long>(std::floor(width / unitWidth)));
    }
    int lines = 0;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = words.find('\n', from);
        const std::string_view paragraph = words.substr(from, end - from);
        lines += maxUnits > 0 ? CountParagraphLines(paragraph, maxUnits) : 1;
        if (end == std::string_view::npos) {
            return lines;
        }
        from = end + 1;
    }
}

}  // namespace engine
