/*
 * Checks how text assets are loaded by a path relative to an asset folder, without the .txt
 * ending. Each test writes files into a temporary folder, asks for them by path and compares both
 * the text and the logged errors, since a failed load gives nullopt and the log tells why. Paths
 * that could lead out of the asset folder are tried against a real file placed just outside it.
 */
#include "Engine/Resources.h"

#include <gtest/gtest.h>

#include <string>

#include "StoreTestSupport.h"

namespace {

using engine::LogLevel;
using engine::Resources;
using storetest::CapturedLog;
using storetest::TempFolder;
using storetest::WriteFile;
using namespace std::string_literals;

class ResourcesTest : public ::testing::Test {
  protected:
    ResourcesTest() {
        std::filesystem::create_directories(Root() / "Locale");
        // Bait beside the asset folder: reaching it would mean a path escaped.
        WriteFile(temp.path() / "secret.txt", "outside");
    }
    std::filesystem::path Root() const { return temp.path() / "assets"; }

    TempFolder temp;
    CapturedLog captured;
    // Has to stay the last member: its initializer uses the log and, through Root(), the temporary
    // folder, and members are built in the order they are declared.
    Resources resources{captured.log, Root()};
};

TEST_F(ResourcesTest, ReadsTheWholeTextFile) {
    // The s suffix keeps the text after the nul; the carriage return and the nul must both come
    // back unchanged.
    const std::string text = "Hello\r\nTavern\0after nul\n"s;
    WriteFile(Root() / "Locale" / "English.txt", text);
    EXPECT_EQ(resources.LoadText("Locale/English"), text);
    EXPECT_TRUE(captured.lines.empty());
}

TEST_F(ResourcesTest, StripsOneByteOrderMark) {
    // Two marks are written and one must remain, so only the first is taken as a mark. The
    // literals are split because the "B" would otherwise be read as part of the hex escape.
    WriteFile(Root() / "Locale" / "French.txt",
              "\xEF\xBB\xBF\xEF\xBB\xBF"
              "Bonjour");
    EXPECT_EQ(resources.LoadText("Locale/French"),
              "\xEF\xBB\xBF"
              "Bonjour");
}

TEST_F(ResourcesTest, MissingResourceIsLogged) {
    // A folder with the right name is no text file and counts as missing.
    std::filesystem::create_directories(Root() / "Locale" / "Folder.txt");
    for (const char* path : {"Locale/German", "Locale/Folder"}) {
        captured.lines.clear();
        EXPECT_EQ(resources.LoadText(path), std::nullopt);
        EXPECT_EQ(captured.Texts(LogLevel::Error),
                  std::vector<std::string>{"Missing resource '" + std::string(path) + "'"});
    }
}

TEST_F(ResourcesTest, AQuietMissingResourceLogsNothingButAnUnsafePathStillDoes) {
    EXPECT_EQ(resources.LoadText("Locale/German", Resources::IfMissing::Quiet), std::nullopt);
    EXPECT_TRUE(captured.lines.empty());
    EXPECT_EQ(resources.LoadText("../secret", Resources::IfMissing::Quiet), std::nullopt);
    EXPECT_EQ(captured.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(ResourcesTest, UnsafePathsAreRefused) {
    WriteFile(Root() / "Locale" / "x.txt", "inside");
    // With the ending added, "Locale/../../secret" climbs from Locale to the asset folder and then
    // out to secret.txt. The absolute path is there because joining a folder with an absolute path
    // in std::filesystem drops the folder.
    const std::string unsafe[] = {
        "",          "../secret",   "Locale/../../secret", (temp.path() / "secret").string(),
        "Locale\\x", "Locale/x\0"s, "Locale/..",           "..",
    };
    for (const std::string& path : unsafe) {
        captured.lines.clear();
        EXPECT_EQ(resources.LoadText(path), std::nullopt) << path;
        EXPECT_EQ(captured.Texts(LogLevel::Error).size(), 1u) << path;
    }
}

TEST_F(ResourcesTest, TextUpToTheLimitLoadsAndOneByteMoreIsRefused) {
    WriteFile(Root() / "Full.txt", std::string(Resources::kMaxTextBytes, 'a'));
    WriteFile(Root() / "Over.txt", std::string(Resources::kMaxTextBytes + 1, 'a'));
    const auto full = resources.LoadText("Full");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->size(), Resources::kMaxTextBytes);
    EXPECT_TRUE(captured.lines.empty());
    EXPECT_EQ(resources.LoadText("Over"), std::nullopt);
    EXPECT_EQ(captured.Texts(LogLevel::Error).size(), 1u);
}

}  // namespace
