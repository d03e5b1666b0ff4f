/*
 * Runs the portable number writers and readers against std::to_chars, against the engine functions
 * of the same names and against fixed expectations. Portable and Library each turn one value into
 * a string, so a mismatch shows up as two readable texts. Samples supplies both with edge values,
 * powers of two and seeded random numbers, and the last test sends such samples through writer and
 * reader to show that the value survives the round trip.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "Engine/NumberText.h"

// The browser build writes and reads numbers with the portable stand-ins; they must give the
// bytes the library gives here, or a dump taken in the browser would not match one taken here.
namespace enginetest {
namespace {

template <class T>
std::string Library(T value) {
    // The shortest text of a double has at most 24 characters, as in -2.2250738585072014e-308, so
    // 64 cannot run out and the error code needs no check.
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <class T>
std::string Portable(T value) {
    char text[64];
    char* end = engine::portable::WriteShortest(text, text + sizeof text, value);
    // A null end means the text did not fit. A string must not be built from that range, so a
    // marker that no number's text can equal makes the comparison fail.
    return end == nullptr ? std::string("(too small)") : std::string(text, end);
}

template <class T>
std::vector<T> Samples(std::uint64_t seed) {
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    // The negative zero must keep its sign as "-0". Others sit where the layout changes, since the
    // shorter form wins and a tie goes to plain digits: 0.001 stays "0.001" because "1e-03" is
    // just as long, while 1e-4 becomes "1e-04", one character less than "0.0001".
    std::vector<T> values = {T(0),
                             -T(0),
                             T(1),
                             T(0.1),
                             T(0.2),
                             T(100),
                             T(1e5),
                             T(123456),
                             T(1e-4),
                             T(0.001),
                             T(1.5e-7),
                             T(2) / 3,
                             T(1e21),
                             T(-7.25),
                             T(1e16),
                             T(65536),
                             T(0.5),
                             T(1) / 60,
                             T(3.0e-3),
                             T(60),
                             T(1080),
                             std::numeric_limits<T>::max(),
                             std::numeric_limits<T>::min(),
                             std::numeric_limits<T>::denorm_min(),
                             std::numeric_limits<T>::lowest(),
                             std::numeric_limits<T>::epsilon()};
    // Every power of two: the gap below one is half the gap above, the case printf's own
    // rounding misses.
    for (int e = std::numeric_limits<T>::min_exponent - 1; e < std::numeric_limits<T>::max_exponent;
         ++e) {
        // min_exponent is one above the exponent of the smallest normal number, hence the - 1 at
        // the start: doubles run from 2^-1022 to 2^1023, each exact.
        values.push_back(std::ldexp(T(1), e));
    }
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach all magnitudes, which random decimal values would not. An exponent of
        // all ones gives infinity or NaN, and those are left out because NaN never equals itself
        // when read back.
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        if (std::isfinite(value)) {
            values.push_back(value);
        }
        // Game-sized numbers: times, rates and positions with few digits.
        values.push_back(static_cast<T>(static_cast<int>(random() % 200000) - 100000) / 1000);
    }
    return values;
}

TEST(NumberTextTest, ShortestDoublesMatchTheLibrary) {
    for (const double value : Samples<double>(7)) {
        ASSERT_EQ(Portable(value), Library(value)) << std::hexfloat << value;
    }
}

TEST(NumberTextTest, ShortestFloatsMatchTheLibrary) {
    for (const float value : Samples<float>(8)) {
        ASSERT_EQ(Portable(value), Library(value)) << std::hexfloat << value;
    }
}

TEST(NumberTextTest, NonFiniteValuesAndShortBuffers) {
    EXPECT_EQ(Portable(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(Portable(-std::numeric_limits<float>::infinity()), "-inf");
    EXPECT_EQ(Portable(std::numeric_limits<double>::quiet_NaN()), "nan");
    char text[3];
    // "0.125" needs five characters and gets three, so both writers must return null. "0.5" fills
    // the three exactly and must succeed, as no terminator is written.
    EXPECT_EQ(engine::portable::WriteShortest(text, text + sizeof text, 0.125), nullptr);
    EXPECT_EQ(engine::WriteShortest(text, text + sizeof text, 0.125), nullptr);
    EXPECT_EQ(engine::portable::WriteShortest(text, text + sizeof text, 0.5f), text + 3);
}

TEST(NumberTextTest, FixedMatchesTheLibrary) {
    // Rounding goes by the exact binary value: -2.5 with no decimals is a true tie and goes to the
    // even "-2", while 1.0465 has no exact double, so its hidden digits decide the third decimal.
    for (const double value : {0.0, 1.0, 0.2, 1.0465, 1.0475, -2.5, 0.0005, 0.0015, 123.4567, 1e-9,
                               99.9995, static_cast<double>(1.047f)}) {
        for (const int decimals : {0, 1, 3, 6}) {
            char mine[64];
            char theirs[64];
            char* mineEnd = engine::portable::WriteFixed(mine, mine + 64, value, decimals);
            char* theirsEnd =
                std::to_chars(theirs, theirs + 64, value, std::chars_format::fixed, decimals).ptr;
            ASSERT_NE(mineEnd, nullptr);
            EXPECT_EQ(std::string(mine, mineEnd), std::string(theirs, theirsEnd))
                << value << " with " << decimals;
        }
    }
    char text[4];
    EXPECT_EQ(engine::portable::WriteFixed(text, text + sizeof text, 12.5, 2), nullptr);
}

TEST(NumberTextTest, ReadsWholeFiniteNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // An empty optional marks text that must be refused as a whole, even where it starts with a
    // number, as "1x" does. "1e400" is well formed but beyond the largest double, so it is refused
    // and does not become infinity.
    const Case cases[] = {
        {"12", 12.0},  {"-0.5", -0.5},   {"1e3", 1000.0}, {"1E-2", 0.01}, {".5", 0.5},
        {"5.", 5.0},   {"0.016", 0.016}, {"1e+2", 100.0}, {"", {}},       {"-", {}},
        {".", {}},     {"+1", {}},       {" 1", {}},      {"1 ", {}},     {"1x", {}},
        {"0x10", {}},  {"inf", {}},      {"nan", {}},     {"1e", {}},     {"1e+", {}},
        {"1e400", {}}, {"--1", {}},      {"1.2.3", {}},   {"e5", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::portable::ReadFinite(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(engine::ReadFinite(c.text), c.value) << '"' << c.text << '"';
    }
    // Every text the writer makes reads back as the same number.
    for (const double value : Samples<double>(9)) {
        const std::string text = Portable(value);
        ASSERT_EQ(engine::portable::ReadFinite(text), value) << text;
    }
    // A float's text reads back as that float, rounded once (through a double it may round twice).
    for (const float value : Samples<float>(9)) {
        const std::string text = Portable(value);
        ASSERT_EQ(engine::portable::ReadFiniteFloat(text), value) << text;
        ASSERT_EQ(engine::ReadFiniteFloat(text), value) << text;
    }
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the limit checked has to
    // be the float's own.
    EXPECT_EQ(engine::portable::ReadFiniteFloat("1e39"), std::nullopt);
    EXPECT_EQ(engine::ReadFiniteFloat("1e39"), std::nullopt);
    EXPECT_EQ(engine::portable::ReadFiniteFloat("0x1p3"), std::nullopt);
}

}  // namespace
}  // namespace enginetest
