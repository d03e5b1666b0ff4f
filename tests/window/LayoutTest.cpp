// The window's pure geometry and text rules: play area, fills, line breaking, locales, scripts.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Platform/Sdl/FillGeometry.h"
#include "Platform/Sdl/PlayArea.h"
#include "Platform/Sdl/SystemLocale.h"
#include "Platform/Sdl/TextWrap.h"
#include "Platform/Sdl/Utf8Script.h"

namespace window_test {
namespace {

TEST(PlayArea, TakesTheWindowsShapeBetweenThreeFourAndNineTwentyOne) {
    struct Case {
        int w, h;
        sdl::PlayArea expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // exactly 9:16
        {600, 800, {0, 0, 600, 800}},     // exactly 3:4
        {540, 1260, {0, 0, 540, 1260}},   // exactly 9:21
        {540, 1200, {0, 0, 540, 1200}},   // between 9:16 and 9:21: all of it
        {700, 1000, {0, 0, 700, 1000}},   // between 9:16 and 3:4: all of it
        {1600, 900, {462, 0, 675, 900}},  // landscape: 3:4 with bars left and right
        {540, 1400, {0, 70, 540, 1260}},  // taller than 9:21: bars above and below
        {0, 100, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(sdl::FitPlayArea(c.w, c.h, sdl::PlayAreaAspect(c.w, c.h)), c.expected);
    }
}

TEST(PlayArea, KeepsItsFirstShapeWhenTheWindowIsResized) {
    struct Case {
        int w, h;
        sdl::PlayArea expected;
    };
    const float nineSixteen = sdl::PlayAreaAspect(540, 960);
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},  // the same shape, bigger
        {540, 1260, {0, 150, 540, 960}},   // now 9:21: still 9:16, bars above and below
        {720, 960, {90, 0, 540, 960}},     // now 3:4: still 9:16, bars beside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(sdl::FitPlayArea(c.w, c.h, nineSixteen), c.expected);
    }
}

TEST(Fill, LinearFillsKeepTheirOrigin) {
    using engine::FillMethod;
    using engine::FillOrigin;
    const sdl::FillRect left = sdl::LinearFill(FillMethod::Horizontal, FillOrigin::Left, 0.25f);
    EXPECT_FLOAT_EQ(left.x0, -0.5f);
    EXPECT_FLOAT_EQ(left.x1, -0.25f);
    EXPECT_FLOAT_EQ(left.u1, 0.25f);
    const sdl::FillRect right = sdl::LinearFill(FillMethod::Horizontal, FillOrigin::Right, 0.25f);
    EXPECT_FLOAT_EQ(right.x0, 0.25f);
    EXPECT_FLOAT_EQ(right.u0, 0.75f);
    const sdl::FillRect bottom = sdl::LinearFill(FillMethod::Vertical, FillOrigin::Bottom, 2.0f);
    EXPECT_FLOAT_EQ(bottom.y1, 0.5f);  // clamped to whole
    EXPECT_FLOAT_EQ(bottom.v0, 0.0f);
    const sdl::FillRect top = sdl::LinearFill(FillMethod::Vertical, FillOrigin::Top, 0.5f);
    EXPECT_FLOAT_EQ(top.y0, 0.0f);
    EXPECT_FLOAT_EQ(top.v1, 0.5f);  // the picture's upper half
}

TEST(Fill, RadialFanRunsAlongTheBorderWithItsCorners) {
    using engine::FillOrigin;
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float amount;
        std::vector<engine::Vector2> points;
    };
    const std::vector<Case> cases = {
        {FillOrigin::Top, true, 0.25f, {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}},
        {FillOrigin::Top, false, 0.125f, {{0, 0.5f}, {-0.5f, 0.5f}}},
        {FillOrigin::Bottom, true, 0.5f, {{0, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}, {0, 0.5f}}},
        {FillOrigin::Right,
         true,
         1.0f,
         {{0.5f, 0}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}}},
        {FillOrigin::Left, true, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const sdl::RadialFan fan = sdl::RadialFill(c.origin, c.clockwise, c.amount);
        ASSERT_EQ(fan.count, c.points.size());
        for (std::size_t i = 0; i < fan.count; ++i) {
            EXPECT_NEAR(fan.points[i].position.x, c.points[i].x, 1e-4f) << i;
            EXPECT_NEAR(fan.points[i].position.y, c.points[i].y, 1e-4f) << i;
            EXPECT_NEAR(fan.points[i].uv.x, c.points[i].x + 0.5f, 1e-4f);
            EXPECT_NEAR(fan.points[i].uv.y, 0.5f - c.points[i].y, 1e-4f);
        }
    }
}

constexpr char32_t kZeroWidthSpace = 0x200B;

// Ten pixels a code point; combining marks and zero width spaces take no room, as with the fonts.
int MonospaceWidth(std::string_view piece) {
    int width = 0;
    for (std::size_t at = 0; at < piece.size();) {
        const char32_t c = sdl::NextCodePoint(piece, at);
        width += sdl::IsCombiningMark(c) || c == kZeroWidthSpace ? 0 : 10;
    }
    return width;
}

// `text` with every '|' made a zero width space, so the cases can be read.
std::string WithZeroWidthSpaces(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c == '|' ? std::string("\xE2\x80\x8B") : std::string(1, c);
    }
    return out;
}

std::vector<std::string> Wrapped(std::string_view text, int width, bool wrap = true) {
    sdl::TextWrapper wrapper;
    std::vector<sdl::LineRange> ranges;
    wrapper.Wrap(text, width, wrap, MonospaceWidth, ranges);
    std::vector<std::string> lines;
    for (const auto& r : ranges) {
        lines.emplace_back(text.substr(r.begin, r.end - r.begin));
    }
    return lines;
}

TEST(TextWrap, BreaksAtSpacesThenBetweenLetters) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Wrapped("", 100), Lines{});
    EXPECT_EQ(Wrapped("Tavern Arm Wrestling", 1000), Lines{"Tavern Arm Wrestling"});
    EXPECT_EQ(Wrapped("Tavern Arm Wrestling", 100), (Lines{"Tavern Arm", "Wrestling"}));
    EXPECT_EQ(Wrapped("Tavern Arm Wrestling", 60), (Lines{"Tavern", "Arm", "Wrestl", "ing"}));
    EXPECT_EQ(Wrapped("one\ntwo three", 70), (Lines{"one", "two", "three"}));
    EXPECT_EQ(Wrapped("a\n\nb", 70), (Lines{"a", "", "b"}));
    EXPECT_EQ(Wrapped("Tavern Arm Wrestling", 60, false), Lines{"Tavern Arm Wrestling"});
    EXPECT_EQ(Wrapped("Tavern Arm", 0), Lines{"Tavern Arm"});  // no width: no wrapping
}

TEST(TextWrap, ThaiBreaksOnlyBetweenLettersWithTheirMarks) {
    const std::string thai = "มวยปล้ำแขนในโรงเตี๊ยม";  // no spaces, marks above and below
    for (int width : {30, 40, 50, 70}) {
        SCOPED_TRACE(width);
        const auto lines = Wrapped(thai, width);
        ASSERT_GT(lines.size(), 1u);
        std::string joined;
        for (const auto& line : lines) {
            EXPECT_LE(MonospaceWidth(line), width) << line;
            std::size_t at = 0;
            EXPECT_FALSE(sdl::IsCombiningMark(sdl::NextCodePoint(line, at))) << line;
            joined += line;
        }
        EXPECT_EQ(joined, thai);
    }
}

TEST(TextWrap, ZeroWidthSpacesAreBreaksThatShowNothing) {
    struct Case {
        const char* text;  // '|' stands for a zero width space
        int width;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        // The break nearest the end of the line wins; the one inside a line stays in it.
        {"aaa|bbb|ccc", 70, {"aaa|bbb", "ccc"}},
        {"aaa|bbb|ccc", 30, {"aaa", "bbb", "ccc"}},
        {"แตะ|รัวๆ|เพื่อ|กด|แขน", 80, {"แตะ|รัวๆ", "เพื่อ|กด|แขน"}},
        // At a paragraph's start and end they make no line and are in none.
        {"|aaa bbb|", 30, {"aaa", "bbb"}},
        {"|aaa bbb|", 100, {"aaa bbb"}},
        {"aa\n|\nbb", 50, {"aa", "", "bb"}},
        // Two in a row are one break.
        {"aaa||bbb", 50, {"aaa", "bbb"}},
        {"aaa||bbb", 100, {"aaa||bbb"}},
        // A word wider than the line breaks between letters, its marks kept on their consonant.
        {"ไป|ทั้งหมด|นะ", 30, {"ไป", "ทั้งห", "มด", "นะ"}},
        // With spaces and line breaks: a space beside one is a break too, and no line starts or
        // ends with either.
        {"aa|bb cc\n|dd| ee", 50, {"aa|bb", "cc", "dd| ee"}},
        {"aa|bb cc\n|dd| ee", 30, {"aa", "bb", "cc", "dd", "ee"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.width));
        std::vector<std::string> expected;
        for (const char* line : c.lines) {
            expected.push_back(WithZeroWidthSpaces(line));
        }
        EXPECT_EQ(Wrapped(WithZeroWidthSpaces(c.text), c.width), expected);
    }
}

TEST(Scripts, FirstThaiOrHangulLetterPicksTheFont) {
    struct Case {
        const char* text;
        sdl::Script script;
    };
    const Case cases[] = {
        {"Tavern Arm Wrestling", sdl::Script::Latin},
        {"Vật tay ở quán rượu", sdl::Script::Latin},
        {"Meyhanede Bilek Güreşi", sdl::Script::Latin},
        {"Армрестлинг в таверне", sdl::Script::Cyrillic},
        {"มวยปล้ำแขน 3", sdl::Script::Thai},
        {"선술집 팔씨름", sdl::Script::Hangul},
        {"Round 3: 라운드", sdl::Script::Hangul},
        {"\xff\xfe broken", sdl::Script::Latin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::ScriptOf(c.text), c.script) << c.text;
    }
}

TEST(Locale, LanguageCodesMapToTheSystemLanguage) {
    using engine::SystemLanguage;
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"en", SystemLanguage::English},  {"th", SystemLanguage::Thai},
        {"KO", SystemLanguage::Korean},   {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},  {"id", SystemLanguage::Indonesian},
        {"tr", SystemLanguage::Turkish},  {"vi", SystemLanguage::Vietnamese},
        {"xx", SystemLanguage::Unknown},  {"", SystemLanguage::Unknown},
        {"eng", SystemLanguage::Unknown},
    };
    for (const auto& [code, language] : cases) {
        EXPECT_EQ(sdl::LanguageOfLocale(code), language) << code;
    }
}

}  // namespace
}  // namespace window_test
