#pragma once

#include <cstddef>
#include <string_view>

namespace sdl {

// The writing systems the game's languages need; each has its own font.
enum class Script { Latin, Cyrillic, Thai, Hangul };
inline constexpr std::size_t kScriptCount = 4;

// The next code point of `text` at `at` (advanced past it); malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

// The script a label is shaped in: the first Thai or Hangul letter decides, then Cyrillic;
// everything else (Latin with Vietnamese and Turkish letters, digits) is Latin.
Script ScriptOf(std::string_view text);

// ISO 15924 code for HarfBuzz ("Latn", "Cyrl", "Thai", "Hang").
const char* ScriptCode(Script script);

// Whether the code point sits on the previous one (Thai vowel and tone marks, combining
// accents), so a line must never break before it.
bool IsCombiningMark(char32_t c);

}  // namespace sdl
