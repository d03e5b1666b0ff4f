/*
 * Decodes UTF-8 one code point at a time and sorts code points by Unicode range. ScriptOf runs the
 * decoder over a text to pick its script, while IsCombiningMark judges a single code point that
 * the caller has decoded. Nothing here keeps state; the position belongs to the caller.
 */
#include "Platform/Sdl/Utf8Script.h"

namespace sdl {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool IsThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}
// Whole syllables, then the single letters (jamo), then their compatibility forms.
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
           (c >= 0x3130 && c <= 0x318F);
}
bool IsCyrillic(char32_t c) {
    return c >= 0x0400 && c <= 0x052F;
}

}  // namespace

// `at` must be inside the text. At least one byte is consumed, so loops over a text end. The bytes
// E0 B8 81 give 0, then 0x38, then 0x38 * 64 + 1 = U+0E01.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks a sequence is not consumed; the next call reads it as a lead byte.
        if (at >= text.size() || !IsContinuation(static_cast<unsigned char>(text[at]))) {
            return kReplacement;
        }
        c = (c << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return c;
}

Script ScriptOf(std::string_view text) {
    bool cyrillic = false;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        if (IsThai(c)) {
            return Script::Thai;
        }
        if (IsHangul(c)) {
            return Script::Hangul;
        }
        // Only remembered, because a Thai or Hangul letter further on still wins. An empty text
        // ends up as Latin.
        cyrillic = cyrillic || IsCyrillic(c);
    }
    return cyrillic ? Script::Cyrillic : Script::Latin;
}

const char* ScriptCode(Script script) {
    switch (script) {
        case Script::Cyrillic:
            return "Cyrl";
        case Script::Thai:
            return "Thai";
        case Script::Hangul:
            return "Hang";
        case Script::Latin:
            break;
    }
    return "Latn";
}

bool IsCombiningMark(char32_t c) {
    // Thai marks above and below, combining accents, Hangul medial vowels and final consonants,
    // and the zero width joiner.
    return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x0300 && c <= 0x036F) || (c >= 0x1160 && c <= 0x11FF) || c == 0x200D;
}

}  // namespace sdl
