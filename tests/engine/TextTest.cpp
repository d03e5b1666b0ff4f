/*
 * Checks how many lines a text is estimated to take, and when that estimate is made again. The
 * first test runs a table of texts through the world's own layout; the second passes in a layout
 * that counts its calls, to show that a line count is kept until something it depends on changes.
 */
#include <gtest/gtest.h>

#include "Engine/Text.h"
#include "EngineFixture.h"

namespace enginetest {
namespace {

struct LayoutCase {
    const char* name;
    const char* text;
    // For example, 27.5 holds five, so the six stray bytes of InvalidBytesCountOneEach need two
    // lines.
    float width;  // at font size 10 a code point is 5.5 wide
    bool wrap;
    // An empty text has 0 lines, but a blank line between others counts, so "a\nb\n\nc" has 4.
    // Without wrapping only line breaks count.
    int lines;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class TextLayoutTest : public WorldTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TextLayoutTest, EstimatesLines) {
    const LayoutCase c = GetParam();
    engine::GameObject& label = world.root().AddChild("Label");
    label.SetSize({c.width, 100});
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 10;
    text.wrap = c.wrap;
    text.SetText(c.text);
    EXPECT_EQ(text.lineCount(), c.lines);
}

// 55 wide holds ten code points.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextLayoutTest,
    ::testing::Values(
        LayoutCase{"Empty", "", 55, true, 0}, LayoutCase{"Short", "abc", 55, true, 1},
        LayoutCase{"ExactFit", "aaaaa bbbb", 55, true, 1},
        LayoutCase{"WrapsAtSpace", "aaaaa bbbbb", 55, true, 2},
        LayoutCase{"BreaksLongWord", "aaaaaaaaaaaaaaaaaaaaaaaaa", 55, true, 3},
        LayoutCase{"NewLines", "a\nb\n\nc", 55, true, 4},
        LayoutCase{"NoWrap", "aaaaa bbbbb cccc\nd", 55, false, 2},
        // Ten Thai consonants, each with a mark above that takes no room.
        LayoutCase{"ThaiMarks",
                   "\u0e01\u0e34\u0e01\u0e35\u0e01\u0e36\u0e01\u0e37\u0e01\u0e38"
                   "\u0e01\u0e39\u0e01\u0e48\u0e01\u0e49\u0e01\u0e4a\u0e01\u0e31",
                   55, true, 1},
        // Words of a script without spaces, parted by zero-width spaces: lines break between
        // them, and they take no room (6 + 4 fill a line).
        LayoutCase{"ZeroWidthSpacesBreak", "aaaaaa\u200baaaaaa\u200baaaaaa", 55, true, 3},
        LayoutCase{"ZeroWidthSpacesTakeNoRoom", "aaaaaa\u200baaaa\u200baaaaaa\u200baaaa", 55, true,
                   2},
        LayoutCase{"CombiningAccents", "a\u0301a\u0301a\u0301a\u0301a\u0301aaaaa", 55, true, 1},
        LayoutCase{"InvalidBytesCountOneEach", "\xff\xfe\xc3(\xe2\x82", 27.5f, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class CountingLayout : public engine::TextLayout {
  public:
    // Returns the same number for any text. A single word would hardly take 3 lines, so seeing 3
    // shows that the answer came from this layout.
    int CountLines(const engine::Text&) override {
        ++calls;
        return 3;
    }
    int calls = 0;
};

// Setting an equal text must keep the revision, so whoever compares revisions sees no change.
TEST(TextTest, SameTextChangesNothingAndLinesAreCountedOnlyAfterAChange) {
    Services services;
    CountingLayout layout;
    engine::World world(
        {services.log, services.store, services.resources, services.application, layout});
    engine::GameObject& label = world.root().AddChild("Label");
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("hello");
    const std::uint32_t revision = text.revision();
    text.SetText("hello");
    EXPECT_EQ(text.revision(), revision);
    EXPECT_EQ(text.lineCount(), 3);
    EXPECT_EQ(text.lineCount(), 3);
    EXPECT_EQ(layout.calls, 1);

    text.SetText("world");
    EXPECT_NE(text.revision(), revision);
    text.lineCount();
    // Font size is assigned directly, with no setter to announce it, so the next lineCount has to
    // notice the new value itself.
    text.fontSize = 20;
    text.lineCount();
    label.SetSize({300, label.transform.size.y});
    text.lineCount();
    // One count for "hello", then one each after the new text, the new font size and the new
    // width.
    EXPECT_EQ(layout.calls, 4);
}

}  // namespace
}  // namespace enginetest
