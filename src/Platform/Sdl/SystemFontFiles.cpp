#include "Platform/Sdl/FontFiles.h"

#include <fontconfig/fontconfig.h>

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

FoundFonts FindFontFiles() {
    FoundFonts found;
    FontFiles& files = found.files;
    if (FcInit() == FcFalse) {
        found.problems.emplace_back(
            "Fonts: fontconfig could not start; text falls back to no font");
    }
    for (std::size_t s = 0; s < kScriptCount; ++s) {
        for (int bold = 0; bold < 2; ++bold) {
            files[s][bold] = MatchFile(kFonts[s], bold == 1);
        }
        if (files[s][0].empty() && files[s][1].empty()) {
            found.problems.push_back(std::string("Fonts: no font for ") +
                                     ScriptCode(static_cast<Script>(s)) + " (wanted " +
                                     kFonts[s].family + "); using the Latin font");
        }
    }
    // Nothing else in the program uses fontconfig; its configuration goes once the files are known.
    FcFini();
    return found;
}

}  // namespace sdl
