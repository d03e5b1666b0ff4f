/*
 * Writes floating-point numbers as text and reads them back, through std::to_chars and
 * std::from_chars where the library has them and through printf and strtod otherwise. The writers
 * fill [first, last) without a terminator and return the new end, or null when the text does not
 * fit. The readers want the whole text to be one finite number and give nullopt for anything else.
 * The portable shortest form comes from trial: ShortestDecimal adds digits until the text reads
 * back as the same value, then Shortest lays them out in plain or scientific form, whichever is
 * shorter.
 */
#include "Engine/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {

namespace portable {

namespace {

// Copies `text` into [first, last) when it fits.
char* Put(char* first, char* last, const char* text, std::size_t length) {
    if (static_cast<std::size_t>(last - first) < length) {
        return nullptr;
    }
    std::memcpy(first, text, length);
    return first + length;
}

double ReadBack(const char* text, double) {
    return std::strtod(text, nullptr);
}

// strtof rounds once, straight to float; going through strtod would round twice and could land on
// a neighbour. The unnamed parameter only picks the overload.
float ReadBack(const char* text, float) {
    return std::strtof(text, nullptr);
}

// A positive finite value as significant digits d1 d2 ... dn and the exponent e of d1.d2...dn x
// 10^e.
struct Decimal {
    // Two digits of 0.0025 are digits 25, count 2, exponent -3. Seventeen digits, the most asked
    // for, fit in 64 bits.
    std::uint64_t digits = 0;
    int count = 0;
    int exponent = 0;
};

std::uint64_t PowerOfTen(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= 10;
    }
    return power;
}

// True when digits x 10^(exponent - count + 1) reads back as `value`.
template <class T>
bool RoundTrips(const Decimal& d, T value) {
    // Scales the digits as a whole number: 25 with count 2 and exponent -3 gives -3 - 2 + 1 = -4,
    // so the text is 25e-4.
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(d.digits),
                  d.exponent - d.count + 1);
    return ReadBack(text, value) == value;
}

// The shortest digits that read back as `value`; of several, the closest to it. printf rounds
// exactly, so its n digits are the closest n-digit decimal; when they miss, the neighbour above
// can still be inside (the gap below a power of two is half the gap above it).
template <class T>
Decimal ShortestDecimal(T value, int maxDigits) {
    Decimal d;
    for (int count = 1; count <= maxDigits; ++count) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        d = Decimal{};
        d.count = count;
        const char* c = text;
        // Gathers the digits around the point, so the C locale must use '.' here; atoi then reads
        // the signed exponent after the 'e'.
        for (; *c != 'e'; ++c) {
            if (*c != '.') {
                d.digits = d.digits * 10 + static_cast<std::uint64_t>(*c - '0');
            }
        }
        d.exponent = std::atoi(c + 1);
        if (RoundTrips(d, value)) {
            return d;
        }
        Decimal above = d;
        ++above.digits;
        // Stepping 99 up to 100 would add a digit and no longer fit count and exponent, so that
        // case is left to the next round.
        if (above.digits < PowerOfTen(count) && RoundTrips(above, value)) {
            return above;
        }
    }
    return d;
}

// Text built in a fixed buffer: the stand-ins run while a round plays, where nothing allocates.
struct Builder {
    // Add does not check for room: scientific form takes at most 17 + 1 + 5 = 23 characters, plain
    // is used only when no longer, and a sign makes 24.
    char text[64];
    std::size_t length = 0;
    void Add(const char* from, std::size_t count) {
        std::memcpy(text + length, from, count);
        length += count;
    }
    void Add(char c) { text[length++] = c; }
    void Zeros(int count) {
        for (int i = 0; i < count; ++i) {
            Add('0');
        }
    }
};

template <class T>
char* Shortest(char* first, char* last, T value, int maxDigits) {
    Builder out;
    // signbit rather than a comparison with 0, so -0 keeps its sign.
    if (std::signbit(value)) {
        out.Add('-');
    }
    if (std::isnan(value)) {
        out.Add("nan", 3);
    } else if (std::isinf(value)) {
        out.Add("inf", 3);
    } else if (value == 0) {
        out.Add('0');
    } else {
        const Decimal d = ShortestDecimal(std::fabs(value), maxDigits);
        char digits[24];
        int n =
            std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(d.digits));
        while (n > 1 && digits[n - 1] == '0') {
            --n;
        }
        const int e = d.exponent;
        // Plain is "ddd000", "dd.ddd" or "0.000ddd"; scientific "d.ddde+XX".
        const int plainLength = e >= n - 1 ? e + 1 : (e >= 0 ? n + 1 : n + 1 - e);
        // A tie goes to plain form: 10000 and 1e+04 both take 5 characters, so 10000 is written;
        // 100000 takes 6 against 5 and becomes 1e+05.
        const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (std::abs(e) >= 100 ? 3 : 2);
        if (plainLength <= scientificLength) {
            if (e >= n - 1) {
                // A whole number in plain form shows all its digits, exactly.
                char whole[32];
                // The shortest digits padded with zeros could be another number: 2^70 has to print
                // as 1180591620717411303424, not 1180591620717411300000.
                const int length = std::snprintf(whole, sizeof whole, "%.0f",
                                                 static_cast<double>(std::fabs(value)));
                out.Add(whole, static_cast<std::size_t>(length));
            } else if (e >= 0) {
                out.Add(digits, static_cast<std::size_t>(e + 1));
                out.Add('.');
                out.Add(digits + e + 1, static_cast<std::size_t>(n - e - 1));
            } else {
                out.Add("0.", 2);
                out.Zeros(-e - 1);
                out.Add(digits, static_cast<std::size_t>(n));
            }
        } else {
            out.Add(digits[0]);
            if (n > 1) {
                out.Add('.');
                out.Add(digits + 1, static_cast<std::size_t>(n - 1));
            }
            char exponent[8];
            const int length =
                std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
            out.Add(exponent, static_cast<std::size_t>(length));
        }
    }
    return Put(first, last, out.text, out.length);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// -? digits [. digits] [e [+-] digits], with a digit before or after the point: checked first,
// because strtod alone would take spaces, "+", hex, "inf" and "nan".
bool IsPlainNumber(std::string_view text) {
    // Accepts 5. and -.5 but not a lone point, and an 'e' must have digits after it, so 1e+ is
    // refused.
    std::size_t i = 0;
    const auto digitsFrom = [&](std::size_t at) {
        std::size_t end = at;
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
        }
        return end;
    };
    if (i < text.size() && text[i] == '-') {
        ++i;
    }
    const std::size_t whole = digitsFrom(i);
    std::size_t fraction = whole;
    if (whole < text.size() && text[whole] == '.') {
        fraction = digitsFrom(whole + 1);
        if (whole == i && fraction == whole + 1) {
            return false;
        }
    } else if (whole == i) {
        return false;
    }
    i = fraction;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t end = digitsFrom(exponent);
        if (end == exponent) {
            return false;
        }
        i = end;
    }
    return i == text.size();
}

template <class T>
std::optional<T> ReadPlain(std::string_view text) {
    if (!IsPlainNumber(text)) {
        return std::nullopt;
    }
    // strtod needs a terminator, which a string_view may lack.
    const std::string copy(text);
    // errno is cleared because strtod leaves it alone on success. It may set ERANGE for a
    // subnormal too, so only a zero result counts as too small: 1e-310 is kept as a double, 1e-400
    // is not.
    errno = 0;
    const T value = ReadBack(copy.c_str(), T{});
    // Too small even for a subnormal is out of range, as too large is.
    if ((errno == ERANGE && value == 0) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

char* WriteShortest(char* first, char* last, double value) {
    return Shortest(first, last, value, 17);
}

char* WriteShortest(char* first, char* last, float value) {
    return Shortest(first, last, value, 9);
}

char* WriteFixed(char* first, char* last, double value, int decimals) {
    // The largest double has 309 whole digits, so even with its sign and point 88 decimals fit.
    // snprintf returns the length it wanted, which is how a cut text is noticed.
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) {
        return nullptr;
    }
    return Put(first, last, text, static_cast<std::size_t>(length));
}

std::optional<double> ReadFinite(std::string_view text) {
    return ReadPlain<double>(text);
}

std::optional<float> ReadFiniteFloat(std::string_view text) {
    return ReadPlain<float>(text);
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

namespace {

template <class T>
char* Library(char* first, char* last, T value) {
    const std::to_chars_result written = std::to_chars(first, last, value);
    return written.ec == std::errc{} ? written.ptr : nullptr;
}

template <class T>
std::optional<T> LibraryRead(std::string_view text) {
    T value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops quietly at the first character it cannot use and accepts inf and nan, so
    // the end and the value are both checked.
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

char* WriteShortest(char* first, char* last, double value) {
    return Library(first, last, value);
}

char* WriteShortest(char* first, char* last, float value) {
    return Library(first, last, value);
}

char* WriteFixed(char* first, char* last, double value, int decimals) {
    const std::to_chars_result written =
        std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    return written.ec == std::errc{} ? written.ptr : nullptr;
}

std::optional<double> ReadFinite(std::string_view text) {
    return LibraryRead<double>(text);
}

// Parsed as float from the start: 1e39 is refused here though it is a finite double.
std::optional<float> ReadFiniteFloat(std::string_view text) {
    return LibraryRead<float>(text);
}

#else

// Keeps the same functions available to callers where the library lacks floating-point to_chars.
char* WriteShortest(char* first, char* last, double value) {
    return portable::WriteShortest(first, last, value);
}

char* WriteShortest(char* first, char* last, float value) {
    return portable::WriteShortest(first, last, value);
}

char* WriteFixed(char* first, char* last, double value, int decimals) {
    return portable::WriteFixed(first, last, value, decimals);
}

std::optional<double> ReadFinite(std::string_view text) {
    return portable::ReadFinite(text);
}

std::optional<float> ReadFiniteFloat(std::string_view text) {
    return portable::ReadFiniteFloat(text);
}

#endif

}  // namespace engine
