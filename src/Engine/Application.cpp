/*
 * Turns a numeric language code into its English name by using the code as an index into a fixed
 * table, behind one range check. The lookup changes no state and allocates nothing, so calls need
 * no particular order. Its one hidden tie is to the SystemLanguage enumeration: the table has to
 * hold the same languages in the same order, and nothing here compares the two.
 */
#include "Engine/Application.h"

#include <array>

namespace engine {

const char* SystemLanguageName(int code) {
    // Position carries the meaning: entry 0 is Afrikaans, entry 10 English and entry 43 Unknown,
    // as in the enumeration. A name put in or taken out of the middle would shift each one after
    // it. The size is written out, so a name too many fails to compile, but one too few leaves a
    // null pointer in the last place, which the range check lets through.
    static constexpr std::array<const char*, 44> kNames = {"Afrikaans",
                                                           "Arabic",
                                                           "Basque",
                                                           "Belarusian",
                                                           "Bulgarian",
                                                           "Catalan",
                                                           "Chinese",
                                                           "Czech",
                                                           "Danish",
                                                           "Dutch",
                                                           "English",
                                                           "Estonian",
                                                           "Faroese",
                                                           "Finnish",
                                                           "French",
                                                           "German",
                                                           "Greek",
                                                           "Hebrew",
                                                           "Hungarian",
                                                           "Icelandic",
                                                           "Indonesian",
                                                           "Italian",
                                                           "Japanese",
                                                           "Korean",
                                                           "Latvian",
                                                           "Lithuanian",
                                                           "Norwegian",
                                                           "Polish",
                                                           "Portuguese",
                                                           "Romanian",
                                                           "Russian",
                                                           "SerboCroatian",
                                                           "Slovak",
                                                           "Slovenian",
                                                           "Spanish",
                                                           "Swedish",
                                                           "Thai",
                                                           "Turkish",
                                                           "Ukrainian",
                                                           "Vietnamese",
                                                           "ChineseSimplified",
                                                           "ChineseTraditional",
                                                           "Hindi",
                                                           "Unknown"};
    // The parameter is a plain int, so a number that is no member of the enumeration can arrive.
    // Both -1 and 44 stop here; 43 passes and yields the same word from the table.
    if (code < 0 || code >= static_cast<int>(kNames.size())) {
        return "Unknown";
    }
    return kNames[static_cast<std::size_t>(code)];
}

}  // namespace engine
