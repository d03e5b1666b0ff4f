#include "Scene/ShownName.h"

#include <vector>

#include "Engine/Text.h"
#include "Engine/Utf8.h"
#include "Scene/TextFit.h"

namespace scene {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool IsHidden(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f)  // control characters, tabs and line feeds
           || c == 0x00ad                        // soft hyphen
           || (c >= 0x200b && c <= 0x200f)       // zero-width spaces and joiners, direction marks
           || (c >= 0x2028 && c <= 0x202e)       // line and paragraph separators, embeddings
           || (c >= 0x2060 && c <= 0x206f)       // invisible operators, isolates
           || c == 0xfeff || (c >= 0xfff9 && c <= 0xfffb);
}

bool IsSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x0085 || c == 0x00a0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x202f || c == 0x205f || c == 0x3000;
}

// A mark that sits on the letter before it: a cut never falls just before one.
bool SitsOnTheLetterBefore(char32_t c) {
    return (c >= 0x0300 && c <= 0x036f)     // combining accents
           || c == 0x0e31                   // Thai vowels and tones above and below
           || (c >= 0x0e34 && c <= 0x0e3a)  //
           || (c >= 0x0e47 && c <= 0x0e4e)  //
           || (c >= 0x1160 && c <= 0x11ff)  // Hangul vowels and finals of a spelled syllable
           || (c >= 0xd7b0 && c <= 0xd7ff)  //
           || (c >= 0xfe00 && c <= 0xfe0f)  // variation selectors
           || (c >= 0xfe20 && c <= 0xfe2f);
}

}  // namespace

std::string CleanName(std::string_view raw) {
    std::string clean;
    std::size_t kept = 0;
    bool spaceDue = false;
    for (std::size_t at = 0; at < raw.size() && kept < kLongestShownName;) {
        const char32_t c = engine::NextCodePoint(raw, at);
        if (IsSpace(c)) {
            spaceDue = !clean.empty();
            continue;
        }
        if (IsHidden(c) || (clean.empty() && SitsOnTheLetterBefore(c))) {
            continue;
        }
        if (spaceDue) {
            clean += ' ';
            ++kept;
            spaceDue = false;
            if (kept == kLongestShownName) {
                break;
            }
        }
        engine::AppendCodePoint(clean, c);
        ++kept;
    }
    while (!clean.empty() && clean.back() == ' ') {
        clean.pop_back();
    }
    return clean.empty() ? std::string("-") : clean;
}

void WriteOnOneLine(engine::Text& label, std::string_view words, float largest, float smallest) {
    label.wrap = true;
    label.SetText(words);
    for (label.fontSize = largest; label.fontSize > smallest; label.fontSize -= TextFit::kStep) {
        if (label.lineCount() <= 1) {
            return;
        }
    }
    label.fontSize = smallest;
    if (label.lineCount() <= 1) {
        return;
    }
    // Where a cut may fall: after each letter with its marks.
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; at < words.size();) {
        engine::NextCodePoint(words, at);
        std::size_t next = at;
        if (next < words.size() && SitsOnTheLetterBefore(engine::NextCodePoint(words, next))) {
            continue;
        }
        cuts.push_back(at);
    }
    auto fits = [&](std::size_t cut) {
        std::string piece(words.substr(0, cut));
        while (!piece.empty() && piece.back() == ' ') {
            piece.pop_back();
        }
        label.SetText(piece + std::string(kEllipsis));
        return label.lineCount() <= 1;
    };
    // The most letters that fit beside the ellipsis (at least one).
    std::size_t low = 0;
    std::size_t high = cuts.size() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(cuts[middle])) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    fits(cuts[low]);
}

}  // namespace scene
