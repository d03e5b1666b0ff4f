/*
 * Turns the user's preferred locales, as SDL reports them, into one engine language.
 * PreferredSystemLanguage walks SDL's list in order of preference and passes each language code to
 * LanguageOfLocale, a plain table lookup; the first code the table knows wins. Countries are
 * ignored, and no state is kept between calls.
 */
#include "Platform/Sdl/SystemLocale.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace sdl {

engine::SystemLanguage LanguageOfLocale(std::string_view language) {
    using engine::SystemLanguage;
    // The array size must match the number of rows: a larger one would leave empty codes at the
    // end, and an empty `language` would match them. Two codes may share a language, as "id" and
    // "in" do.
    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 43> kCodes = {{
        {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},     {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
        {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
        {"hi", SystemLanguage::Hindi},
    }};
    for (const auto& [code, value] : kCodes) {
        // Equal lengths are checked first, so the comparison stays inside both views, which need
        // no terminator, and a prefix is no match: "EN" finds "en", "eng" does not.
        if (code.size() == language.size() &&
            SDL_strncasecmp(code.data(), language.data(), code.size()) == 0) {
            return value;
        }
    }
    return SystemLanguage::Unknown;
}

engine::SystemLanguage PreferredSystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    // Stays English when SDL gives no list or the table knows none of its codes.
    engine::SystemLanguage found = engine::SystemLanguage::English;
    // The list ends at an entry whose language is null. An unknown code is passed over: "xx" then
    // "de" gives German.
    for (const SDL_Locale* l = locales; l != nullptr && l->language != nullptr; ++l) {
        const auto language = LanguageOfLocale(l->language);
        if (language != engine::SystemLanguage::Unknown) {
            found = language;
            break;
        }
    }
    // The language strings go with the list; `found` is a plain value and outlives it.
    SDL_free(locales);
    return found;
}

}  // namespace sdl
