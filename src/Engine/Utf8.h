#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Decodes the code point at text[at] and moves `at` past it. A byte that does not start a valid
// sequence counts as one code point of its own and reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

// Appends `c` to `out` as UTF-8.
void AppendCodePoint(std::string& out, char32_t c);

}  // namespace engine
