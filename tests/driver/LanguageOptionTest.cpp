// `--language NAME` is the device's language: on a first start it becomes the player's, for each
// of the eight languages the game offers; a language without texts shows English.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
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

TEST(LanguageOption, ALanguageWithoutTextsShowsEnglishAndIsStillStored) {
    const RunResult run = RunBinary({"--language", "French"}, "until InLobby 10\ndump\n");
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
