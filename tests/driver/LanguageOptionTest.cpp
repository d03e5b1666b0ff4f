// `--language NAME` is the device's language: on a first start it becomes the player's, for each
// of the eight languages the game offers; a language without texts shows English.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "DriverHarness.h"
#include "Engine/Application.h"
#include "Scripts/Logic/Localize.h"

namespace driver_test {
namespace {

// The games service's sign-ins are the only lines of a start in a language with texts.
const std::vector<std::string> kSignIns = {"LOG INFO Login successful!",
                                           "LOG INFO Login successful!"};

TEST(LanguageOption, EachOfferedLanguageIsLoadedAndStored) {
    for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
        const std::string name = engine::SystemLanguageName(static_cast<int>(language));
        SCOPED_TRACE(name);
        const RunResult run = RunBinary({"--language", name}, "until InLobby 10\ndump\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(LinesStartingWith(run.out, "LOG"), kSignIns) << run.out;
        const auto dumps = LinesStartingWith(run.out, "DUMP ");
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_NE(dumps[0].find("\"language\":\"" + name + "\""), std::string::npos) << dumps[0];
        EXPECT_EQ(DumpInt(dumps[0], "locale"), static_cast<int>(language));
    }
}

// A person names one of the eight in any case; any other is refused with the eight listed, in
// the usage too.
TEST(LanguageOption, NamesMatchInAnyCaseAndOthersAreRefusedWithTheList) {
    const std::string list =
        "English, Indonesian, Korean, Portuguese, Russian, Thai, Turkish, Vietnamese";
    for (const auto& [given, stored] : std::vector<std::pair<std::string, std::string>>{
             {"thai", "Thai"}, {"RUSSIAN", "Russian"}, {"vietNAMese", "Vietnamese"}}) {
        SCOPED_TRACE(given);
        const RunResult run = RunBinary({"--language", given}, "dump\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("\"language\":\"" + stored + "\""), std::string::npos);
    }
    for (const char* unknown : {"French", "Klingon", "Thaï", ""}) {
        SCOPED_TRACE(unknown);
        const RunResult run = RunBinary({"--language", unknown}, "dump\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("bad value for --language: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("(the languages are " + list + ")"), std::string::npos) << run.err;
    }
    const RunResult help = RunBinary({"--help"});
    for (engine::SystemLanguage language : game::Localize::kOfferedLanguages) {
        EXPECT_NE(help.out.find(engine::SystemLanguageName(static_cast<int>(language))),
                  std::string::npos)
            << help.out;
    }
}

// A device may speak any language: a recording made on a French desktop names French, which the
// game shows in English, and replays so.
TEST(LanguageOption, ALanguageWithoutTextsShowsEnglishAndIsStillStored) {
    const RunResult run = RunBinary(
        {}, "# armwrestle recording 1\n# options: --language French\nuntil InLobby 10\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The start-up components wake in no fixed order, so neither do their lines.
    std::vector<std::string> lines = LinesStartingWith(run.out, "LOG");
    std::vector<std::string> expected{kSignIns[0], kSignIns[1],
                                      "LOG WARNING Missing locale 'French', loading English."};
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
    const auto dumps = LinesStartingWith(run.out, "DUMP ");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find("\"language\":\"English\""), std::string::npos) << dumps[0];
    EXPECT_EQ(DumpInt(dumps[0], "locale"), 14);
}

}  // namespace
}  // namespace driver_test
