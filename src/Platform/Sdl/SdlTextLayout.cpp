/*
 * Measures and wraps labels with SDL_ttf at one fixed pixel size, and turns to an estimate for
 * counts and spacing when there is no font. CountLines takes the size of what Lay returns; Lay
 * refills one shared line list, so a later call overwrites an earlier result.
 */
#include "Platform/Sdl/SdlTextLayout.h"

#include "Engine/GameObject.h"
#include "Platform/Sdl/Utf8Script.h"

namespace sdl {

SdlTextLayout::SdlTextLayout(FontLibrary& fonts) : fonts_(fonts) {
    lines_.reserve(32);
    scratch_.reserve(1024);
}

const char* SdlTextLayout::Terminated(std::string_view piece) {
    scratch_.assign(piece);
    return scratch_.c_str();
}

const std::vector<LineRange>& SdlTextLayout::Lay(const engine::Text& text) {
    const std::string& words = text.text();
    const Script script = ScriptOf(words);
    TTF_Font* font = fonts_.Get(script, text.bold, kLayoutPixels, 0);
    const float fontSize = text.fontSize;
    // Leaving here also keeps a zero font size out of the division below.
    if (font == nullptr || fontSize <= 0) {
        lines_.clear();
        return lines_;
    }
    // The label's width at the reference size: 300 wide with font size 30 gives 300 / 30 * 64 =
    // 640 pixels.
    const int maxWidth =
        static_cast<int>(text.gameObject().transform.size.x / fontSize * kLayoutPixels);
    wrapper_.Wrap(
        words, maxWidth, text.wrap,
        [this, font](std::string_view piece) {
            int w = 0;
            int h = 0;
            TTF_SizeUTF8(font, Terminated(piece), &w, &h);
            return w;
        },
        lines_);
    return lines_;
}

int SdlTextLayout::CountLines(const engine::Text& text) {
    if (fonts_.Get(ScriptOf(text.text()), text.bold, kLayoutPixels, 0) == nullptr) {
        return estimate_.CountLines(text);
    }
    return static_cast<int>(Lay(text).size());
}

float SdlTextLayout::LineSpacing(const engine::Text& text) {
    // The painter steps its lines by the font's line skip, which grows with the size.
    TTF_Font* font = fonts_.Get(ScriptOf(text.text()), text.bold, kLayoutPixels, 0);
    if (font == nullptr) {
        return estimate_.LineSpacing(text);
    }
    // A multiple of the font size: a skip of 80 pixels gives 80 / 64 = 1.25.
    return static_cast<float>(TTF_FontLineSkip(font)) / static_cast<float>(kLayoutPixels);
}

}  // namespace sdl
