#include "Platform/Sdl/FontLibrary.h"

#include <algorithm>

namespace sdl {

FontLibrary::FontLibrary(const engine::Log& log) : log_(log) {
    FindFiles();
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) {
        TTF_CloseFont(font);
    }
}

void FontLibrary::FindFiles() {
    files_ = FindFontFiles(log_);
    // A missing weight uses the other one; a missing script the Latin font.
    for (std::size_t s = 0; s < kScriptCount; ++s) {
        for (int bold = 0; bold < 2; ++bold) {
            if (files_[s][bold].empty()) {
                files_[s][bold] = files_[s][1 - bold];
            }
        }
        for (int bold = 0; bold < 2; ++bold) {
            if (files_[s][bold].empty()) {
                files_[s][bold] = files_[0][bold];
            }
        }
    }
}

const std::string& FontLibrary::FileOf(Script script, bool bold) const {
    return files_[static_cast<std::size_t>(script)][bold ? 1 : 0];
}

std::uint64_t FontLibrary::Key(Script script, bool bold, int pixelSize, int outline) {
    return (static_cast<std::uint64_t>(script) << 40) | (static_cast<std::uint64_t>(bold) << 39) |
           (static_cast<std::uint64_t>(outline) << 20) | static_cast<std::uint64_t>(pixelSize);
}

TTF_Font* FontLibrary::Get(Script script, bool bold, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    outline = std::clamp(outline, 0, 200);
    const std::uint64_t key = Key(script, bold, pixelSize, outline);
    if (auto found = open_.find(key); found != open_.end()) {
        return found->second;
    }
    const std::string& file = FileOf(script, bold);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            log_.Error("Fonts: cannot open a font for " + std::string(ScriptCode(script)) +
                       (file.empty() ? std::string(" (none found)") : " (" + file + ")") + ": " +
                       TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontScriptName(font, ScriptCode(script));
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.emplace(key, font);
    return font;
}

}  // namespace sdl
