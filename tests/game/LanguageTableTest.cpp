// The language resources: how a table is read from its text, and the eight tables the game ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Scripts/Logic/LanguageTable.h"
#include "Scripts/Logic/Localize.h"
#include "support/CaseName.h"
#include "support/Files.h"

namespace gametest {
namespace {

using game::LanguageDict;

struct FormatCase {
    const char* name;
    std::string text;
    LanguageDict table;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class LanguageFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(LanguageFormat, ReadsTheEntries) {
    const FormatCase& c = GetParam();
    // The table starts with an entry that no case expects, so reading has to empty it first;
    // merging into the old contents would fail. The empty result means that no key was repeated.
    LanguageDict table{{"STALE", "from before"}};
    EXPECT_EQ(game::ReadLanguageTable(c.text, table), std::nullopt);
    EXPECT_EQ(table, c.table);
}

// The first "=" or tab on a line cuts it, and the spaces around key and value go: "  UI_OK  =  a =
// b  " gives UI_OK and "a = b". In literals with \x escapes, the character after an escape must
// not be a hex digit, or it becomes part of the escape; K, v and = are fine.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFormat,
    testing::Values(
        FormatCase{"SpacesAroundTheFirstEqualsGoAndASecondStaysInTheValue",
                   "  UI_OK  =  a = b  \n",
                   {{"UI_OK", "a = b"}}},
        FormatCase{"ATabCutsLikeEquals", "UI_OK\tvalue=x\n", {{"UI_OK", "value=x"}}},
        FormatCase{"OnlyTheFirstCutterCuts", "K=v\tx\nT\tv=x", {{"K", "v\tx"}, {"T", "v=x"}}},
        FormatCase{"SpacesOnlyAndLinesWithoutACutterAddNothing", "   \nplain words\n\n\n", {}},
        FormatCase{"CrLfBreaks", "A=1\r\nB=2\r\n", {{"A", "1"}, {"B", "2"}}},
        FormatCase{"LfCrBreaksReadLikeCrLf", "A=1\n\rB=2\n\r", {{"A", "1"}, {"B", "2"}}},
        FormatCase{"MixedBreaks", "A=1\r\n\n\rB=2\nC=3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
        FormatCase{"LoneCrIsNoBreakSoOneEntryAtMost", "A=1\rB=2\rC=3", {{"A", "1\rB=2\rC=3"}}},
        FormatCase{"EmptyKeyAndEmptyValueAreAllowed", "=\nK=  \n", {{"", ""}, {"K", ""}}},
        FormatCase{"BackslashNIsKeptInTheTable", "K=one\\ntwo", {{"K", "one\\ntwo"}}},
        FormatCase{"UnicodeSpacesAreTrimmed",
                   "\xC2\xA0K\xE3\x80\x80=\xE2\x80\x83value\xC2\xA0",
                   {{"K", "value"}}},
        FormatCase{"NoCommentSyntax", "# note=1\n", {{"# note", "1"}}},
        FormatCase{"EmptyText", "", {}}),
    testsupport::CaseName{});

TEST(LanguageFormat, ARepeatedKeyStopsTheReadingThereAndKeepsWhatCameBefore) {
    LanguageDict table;
    // " A =3" trims to A and so repeats the first line. The returned text is the repeated key; A
    // keeps its first value, and C is missing because reading stops there.
    EXPECT_EQ(game::ReadLanguageTable("A=1\nB=2\n A =3\nC=4\n", table), "A");
    EXPECT_EQ(table, (LanguageDict{{"A", "1"}, {"B", "2"}}));
}

TEST(LanguageFormat, AValueTooLongForALabelIsCutBetweenCharactersAndItsKeyNamed) {
    // A limit that is not a multiple of three falls inside a Thai letter. With 100, say, the
    // expected cut is at 99, since integer division gives 33 letters of 3 bytes.
    const std::size_t most = game::kMaxLanguageValueBytes;
    const std::string thai = "\xE0\xB8\x81";  // three bytes a letter
    std::string thaiLetters;
    while (thaiLetters.size() < most + 10) {
        thaiLetters += thai;
    }
    // SHORT is exactly at the limit and is not in the cut list, so the limit itself is allowed.
    // Cutting is no failure either: the result below is still empty.
    const std::string text = "SHORT=" + std::string(most, 'a') +
                             "\nLONG=" + std::string(most + 5000, 'b') + "\nTHAI=" + thaiLetters +
                             "\n";
    LanguageDict table;
    std::vector<std::string> cut;
    EXPECT_EQ(game::ReadLanguageTable(text, table, &cut), std::nullopt);
    EXPECT_EQ(cut, (std::vector<std::string>{"LONG", "THAI"}));
    EXPECT_EQ(table["SHORT"], std::string(most, 'a'));
    EXPECT_EQ(table["LONG"], std::string(most, 'b'));
    // The longest whole letters within the limit.
    EXPECT_EQ(table["THAI"], thaiLetters.substr(0, most / 3 * 3));
}

TEST(LanguageFormat, ABackslashNShowsAsALineBreak) {
    EXPECT_EQ(game::WithLineBreaks("one\\ntwo\\n"), "one\ntwo\n");
    // This text holds no backslash followed by n, so it comes back unchanged: a doubled backslash
    // is not shortened and one at the end stays.
    EXPECT_EQ(game::WithLineBreaks("a\\\\b\\"), "a\\\\b\\");
}

LanguageDict Shipped(const std::string& language) {
    const std::filesystem::path file =
        std::filesystem::path(ARMWRESTLE_ASSET_DIR) / "Locale" / (language + ".txt");
    const std::string text = testsupport::ReadFile(file);
    EXPECT_FALSE(text.empty()) << file;
    LanguageDict table;
    std::vector<std::string> cut;
    EXPECT_EQ(game::ReadLanguageTable(text, table, &cut), std::nullopt)
        << language << " repeats a key";
    // The message is built only on failure, when cut has at least one key, so cut[0] is valid.
    EXPECT_TRUE(cut.empty()) << language << " has a text too long for a label: " << cut[0];
    return table;
}

std::vector<std::string> KeysOf(const LanguageDict& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table) {
        keys.push_back(key);
    }
    return keys;
}

TEST(ShippedLanguages, EachHasEnglishsKeysAndNoEmptyLine) {
    const std::vector<std::string> english = KeysOf(Shipped("English"));
    // An empty English table would make the comparisons below meaningless, so the test stops here.
    ASSERT_FALSE(english.empty());
    for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
        const std::string name = game::Localize::LanguageName(language);
        SCOPED_TRACE(name);
        const LanguageDict table = Shipped(name);
        EXPECT_EQ(KeysOf(table), english);
        for (const auto& [key, value] : table) {
            EXPECT_FALSE(value.empty()) << key;
        }
    }
}

// The keys that code sets (letters, the reset question, chit-chat, the opponents' lines).
std::vector<std::string> KeysTheCodeSets() {
    std::vector<std::string> keys = {"LETTER_GREETINGS", "LETTER_CLEAR_NOVICE",
                                     "LETTER_CLEAR_EXPERT", "LETTER_CLEAR_MASTER",
                                     "MESSAGE_GAMERESET_CONFIRM"};
    for (int k = 1; k <= 15; ++k) {
        keys.push_back("CHITCHAT" + std::to_string(k));
    }
    // Numbers 1 to 9 have one line for each word, while number 10 has one for each of 8 rounds,
    // such as SPEECH_10_GOOD3. That is 3 * (9 + 8) = 51 keys, and 71 with the 20 above.
    for (const char* word : {"START", "GOOD", "BAD"}) {
        for (int id = 1; id <= 9; ++id) {
            keys.push_back("SPEECH_" + std::to_string(id) + "_" + word);
        }
        for (int round = 1; round <= 8; ++round) {
            keys.push_back(std::string("SPEECH_10_") + word + std::to_string(round));
        }
    }
    return keys;
}

TEST(ShippedLanguages, EnglishHasEveryKeyTheCodeSets) {
    const LanguageDict english = Shipped("English");
    // English alone is checked, because the test that compares key lists carries the result over
    // to the other offered languages.
    for (const std::string& key : KeysTheCodeSets()) {
        EXPECT_TRUE(english.contains(key)) << key;
    }
}

}  // namespace
}  // namespace gametest
