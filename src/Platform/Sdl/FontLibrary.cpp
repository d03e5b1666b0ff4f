#include "Platform/Sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace sdl {

namespace {

struct ScriptFont {
    const char* family;
    const char* language;  // fontconfig language, so a stand-in still covers the script
    char32_t sample;       // a letter the font must have
};

constexpr std::array<ScriptFont, kScriptCount> kFonts = {{
    {"DejaVu Sans", "vi", U'\u1EBF'},  // ế: Latin with the Vietnamese stacks
    {"DejaVu Sans", "ru", U'\u0416'},  // Ж
    {"Loma", "th", U'\u0E01'},         // ก
    {"NanumGothic", "ko", U'\uD55C'},  // 한
}};

// The file fontconfig picks for the family, or "" when it offers nothing with the sample letter.
std::string MatchFile(const ScriptFont& font, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(font.language));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
            FcCharSetHasChar(charset, font.sample)) {
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

FontLibrary::FontLibrary(const engine::Log& log) : log_(log) {
    FindFiles();
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) {
        TTF_CloseFont(font);
    }
    // Nothing else in the program uses fontconfig; its configuration goes with the fonts.
    FcFini();
}

void FontLibrary::FindFiles() {
    if (FcInit() == FcFalse) {
        log_.Error("Fonts: fontconfig could not start; text falls back to no font");
    }
    for (std::size_t s = 0; s < kScriptCount; ++s) {
        for (int bold = 0; bold < 2; ++bold) {
            files_[s][bold] = MatchFile(kFonts[s], bold == 1);
        }
        if (files_[s][0].empty() && files_[s][1].empty()) {
            log_.Error(std::string("Fonts: no font for ") + ScriptCode(static_cast<Script>(s)) +
                       " (wanted " + kFonts[s].family + "); using the Latin font");
        }
    }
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
