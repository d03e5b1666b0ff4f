#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Floating-point numbers to text and back, the same bytes on every machine. Where the C++
// library has floating std::to_chars/std::from_chars these use them; the browser's older library
// lacks them, and there the portable versions below (exact, but slower) stand in.

// The shortest text that reads back as `value` (as std::to_chars writes it: plain or scientific,
// whichever is shorter, plain on a tie). A float is written as the float it is. Returns the end of
// the text, or nullptr when [first, last) is too small (32 bytes always do).
char* WriteShortest(char* first, char* last, double value);
char* WriteShortest(char* first, char* last, float value);
// `value` with exactly `decimals` digits after the point, rounded exactly (as "%.*f" in the C
// locale); nullptr when the text does not fit.
char* WriteFixed(char* first, char* last, double value, int decimals);
// The whole of `text` as a finite number ("12", "-0.5", "1e3"); nothing for anything else,
// including "+1", " 1", "1x", "0x10", "inf", "nan" and values out of range.
std::optional<double> ReadFinite(std::string_view text);
// The same as a float, rounded once from the text (so a float's shortest text reads back exactly).
std::optional<float> ReadFiniteFloat(std::string_view text);

// The stand-ins themselves, for the builds without the library's versions and for the tests that
// hold them to the library's results.
namespace portable {
char* WriteShortest(char* first, char* last, double value);
char* WriteShortest(char* first, char* last, float value);
char* WriteFixed(char* first, char* last, double value, int decimals);
std::optional<double> ReadFinite(std::string_view text);
std::optional<float> ReadFiniteFloat(std::string_view text);
}  // namespace portable

}  // namespace engine
