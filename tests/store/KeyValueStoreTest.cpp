#include "Engine/KeyValueStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <string>

#include "StoreTestSupport.h"
#include "support/AllocationCounter.h"

namespace {

using engine::KeyValueStore;
using engine::LogLevel;
using storetest::CapturedLog;
using storetest::ReadFile;
using storetest::TempFolder;
using storetest::WriteFile;
using namespace std::string_literals;

using Values = std::map<std::string, std::int32_t, std::less<>>;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path Data() const { return temp.path() / "data"; }
    std::filesystem::path Prefs() const { return Data() / KeyValueStore::kFileName; }

    TempFolder temp;
    CapturedLog captured;
};

TEST_F(KeyValueStoreTest, AwkwardKeysAndExtremeValuesRoundTrip) {
    const Values values = {
        {"Sound", 1},
        {"", 7},
        {"a=b", INT32_MIN},
        {"=", INT32_MAX},
        {"line\nbreak", -1},
        {"carriage\rreturn", 0},
        {"back\\slash", 42},
        {"trailing\\", 43},
        {"\\=", 44},
        {"\\n is not a line feed", 45},
        {"nul\0inside"s, 46},
        {"Ünïcødé 日本語 🍺", 47},
        // Bytes that are no UTF-8 must not spoil the file for every other key.
        {"\xff", 48},
        {"cut \xc3", 49},
        {"\xed\xa0\x80", 50},
        {"\xc0\xaf overlong", 51},
        {"\\xff", 52},
        {"\x01\t\x7f", 53},
    };
    {
        KeyValueStore store(captured.log, Data());
        for (const auto& [key, value] : values) {
            store.SetInt(key, value);
        }
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore reloaded(captured.log, Data());
    EXPECT_EQ(reloaded.values(), values);
    EXPECT_TRUE(captured.lines.empty());
    // Only the data folder itself appears beside it, and inside it only the file.
    EXPECT_EQ(storetest::FolderEntries(temp.path()), std::vector<std::string>{"data"});
    EXPECT_EQ(storetest::FolderEntries(Data()), std::vector<std::string>{"prefs.txt"});
}

TEST_F(KeyValueStoreTest, FileHoldsFormatLineThenSortedEscapedLines) {
    KeyValueStore store(captured.log, Data());
    store.SetInt("b\n\r\0"s, -5);
    store.SetInt("a=\\", 2147483647);
    store.SetInt("c\xe9\xc3\xa9", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(Prefs()),
              "armwrestle-prefs 1\na\\=\\\\=2147483647\nb\\n\\r\\0=-5\nc\\xe9\xc3\xa9=3\n");
}

TEST_F(KeyValueStoreTest, MissingFileIsAQuietFreshStartInANewFolder) {
    KeyValueStore store(captured.log, temp.path() / "not" / "yet" / "there");
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "not" / "yet" / "there"));
    EXPECT_TRUE(captured.lines.empty());
}

TEST_F(KeyValueStoreTest, ReadWriteAndDeleteInMemory) {
    KeyValueStore store(captured.log, Data());
    EXPECT_EQ(store.GetInt("Music", 1), 1);
    EXPECT_EQ(store.GetInt("Music"), 0);
    EXPECT_FALSE(store.HasKey("Music"));
    store.SetInt("Music", 0);
    store.SetInt("Sound", 9);
    store.SetInt("Sound", 3);
    EXPECT_TRUE(store.HasKey("Music"));
    EXPECT_EQ(store.GetInt("Music", 1), 0);
    EXPECT_EQ(store.GetInt("Sound"), 3);
    store.DeleteKey("Music");
    store.DeleteKey("NeverThere");
    EXPECT_EQ(store.values(), (Values{{"Sound", 3}}));
    store.DeleteAll();
    EXPECT_TRUE(store.values().empty());
}

TEST_F(KeyValueStoreTest, LoadDropsUnsavedValuesAndSaveMakesDeletionsLast) {
    KeyValueStore store(captured.log, Data());
    store.SetInt("HighScore", 120);
    ASSERT_TRUE(store.Save());
    store.SetInt("HighScore", 999);
    store.SetInt("Unsaved", 1);
    store.Load();
    EXPECT_EQ(store.values(), (Values{{"HighScore", 120}}));
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(KeyValueStore(captured.log, Data()).values().empty());
}

TEST_F(KeyValueStoreTest, ReadsAndOverwritesOfExistingKeysDoNotAllocate) {
    KeyValueStore store(captured.log, Data());
    store.SetInt("EndlessBestRecord", 4);
    const std::string_view key = "EndlessBestRecord";
    std::int32_t seen = 0;
    const testsupport::AllocationScope scope;
    store.SetInt(key, 5);
    seen += store.GetInt(key, -1);
    seen += store.HasKey(key) ? 1 : 0;
    seen += store.GetInt("Absent", 10);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(seen, 16);
}

TEST_F(KeyValueStoreTest, EmptyFolderKeepsValuesInMemoryOnly) {
    const auto before = std::filesystem::current_path();
    KeyValueStore store(captured.log, {});
    store.SetInt("Sound", 1);
    EXPECT_TRUE(store.Save());
    store.SetInt("Sound", 0);
    EXPECT_EQ(store.GetInt("Sound", 5), 0);
    EXPECT_FALSE(std::filesystem::exists(before / KeyValueStore::kFileName));
    EXPECT_TRUE(captured.lines.empty());
}

TEST_F(KeyValueStoreTest, SaveInterruptedBeforeRenameLeavesOldFileWhole) {
    {
        KeyValueStore store(captured.log, Data());
        store.SetInt("CurrentMode", 2);
        store.SetInt("UnlockedMode", 3);
        ASSERT_TRUE(store.Save());
    }
    const std::string oldFile = ReadFile(Prefs());
    // What a crash mid-write leaves: a half temp file beside the untouched old one.
    WriteFile(Data() / "prefs.txt.tmp", "armwrestle-prefs 1\nCurrentMode=4\nUnlo");

    KeyValueStore store(captured.log, Data());
    EXPECT_EQ(store.values(), (Values{{"CurrentMode", 2}, {"UnlockedMode", 3}}));
    EXPECT_TRUE(captured.lines.empty());

    store.SetInt("CurrentMode", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(storetest::FolderEntries(Data()), std::vector<std::string>{"prefs.txt"});
    EXPECT_EQ(KeyValueStore(captured.log, Data()).GetInt("CurrentMode"), 1);
    EXPECT_NE(ReadFile(Prefs()), oldFile);
}

struct CorruptCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

void PrintTo(const CorruptCase& c, std::ostream* out) {
    *out << c.name;
}

class CorruptFileTest : public KeyValueStoreTest,
                        public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsKeptAsideLoggedAndTheStoreStartsEmpty) {
    const CorruptCase& c = GetParam();
    std::filesystem::create_directories(Data());
    WriteFile(Data() / "prefs.txt.corrupt-1", "an earlier casualty");
    WriteFile(Prefs(), c.bytes);

    KeyValueStore store(captured.log, Data());

    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(std::filesystem::exists(Prefs()));
    EXPECT_EQ(ReadFile(Data() / "prefs.txt.corrupt-2"), c.bytes);
    EXPECT_EQ(ReadFile(Data() / "prefs.txt.corrupt-1"), "an earlier casualty");
    const auto errors = captured.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("prefs.txt.corrupt-2"), std::string::npos) << errors[0];
    EXPECT_EQ(captured.lines.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFileTest,
    ::testing::Values(
        CorruptCase{"Garbage", "\x89PNG\r\n\x1a\n\0\xff\xfe binary"s, "UTF-8"},
        CorruptCase{"Empty", "", "format line"},
        CorruptCase{"NoFormatLine", "Sound=1\nMusic=1\n", "format line"},
        CorruptCase{"OtherVersion", "armwrestle-prefs 2\nSound=1\n", "format line"},
        CorruptCase{"FormatLineCutShort", "armwrestle-pre", "format line"},
        CorruptCase{"TruncatedMidLine", "armwrestle-prefs 1\nSound=1\nMus", "middle of a line"},
        CorruptCase{"OverlongUtf8", "armwrestle-prefs 1\n\xC0\xAF=1\n", "UTF-8"},
        CorruptCase{"Surrogate", "armwrestle-prefs 1\n\xED\xA0\x80=1\n", "UTF-8"},
        CorruptCase{"Huge", "armwrestle-prefs 1\n" + std::string(1u << 20, 'k') + "=1\n",
                    "over 1 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, FileEditedWithCarriageReturnLineEndsLoads) {
    std::filesystem::create_directories(Data());
    WriteFile(Prefs(), "armwrestle-prefs 1\r\nHighScore=420\r\nSound=0\r\n");
    KeyValueStore store(captured.log, Data());
    EXPECT_EQ(store.GetInt("HighScore"), 420);
    EXPECT_EQ(store.GetInt("Sound", 1), 0);
    EXPECT_TRUE(captured.lines.empty());
}

TEST_F(KeyValueStoreTest, UnreadableFileIsKeptAside) {
    std::filesystem::create_directories(Prefs());  // a folder where the file should be
    KeyValueStore store(captured.log, Data());
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(std::filesystem::is_directory(Data() / "prefs.txt.corrupt-1"));
    EXPECT_EQ(captured.Texts(LogLevel::Error).size(), 1u);
    store.SetInt("Sound", 1);
    EXPECT_TRUE(store.Save());
}

TEST_F(KeyValueStoreTest, BadLinesAreSkippedWithWarningsAndGoodOnesLoad) {
    std::filesystem::create_directories(Data());
    WriteFile(Prefs(),
              "armwrestle-prefs 1\n"  // 1
              "Good=1\n"              // 2
              "no equals sign\n"      // 3
              "Big=2147483648\n"      // 4
              "Small=-2147483649\n"   // 5
              "Bad\\q=1\n"            // 6
              "Min=-2147483648\n"     // 7
              "Word=abc\n"            // 8
              "\n"                    // 9
              "Plus=+1\n"             // 10
              "Space= 1\n"            // 11
              "Escaped\\=5\n"         // 12
              "Cut\\\n"               // 13
              "Empty=\n"              // 14
              "Tail=3x\n"             // 15
              "Cr=1\r2\n"             // 16
              "x\\=y=-0\n"            // 17
              "Hex\\xg1=1\n"          // 18
              "Hex\\xF1=1\n"          // 19
              "Hex\\x4=1\n"           // 20
              "Hex\\x4\n"             // 21
              "Hex\\x41=9\n");        // 22
    KeyValueStore store(captured.log, Data());
    EXPECT_EQ(store.values(), (Values{{"Good", 1}, {"Min", INT32_MIN}, {"x=y", 0}, {"HexA", 9}}));
    std::vector<std::string> skipped;
    for (const int line : {3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21}) {
        skipped.push_back("prefs.txt line " + std::to_string(line) + " skipped: ");
    }
    const auto warnings = captured.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), skipped.size());
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        EXPECT_TRUE(warnings[i].starts_with(skipped[i])) << warnings[i];
    }
    EXPECT_TRUE(captured.Texts(LogLevel::Error).empty());
    EXPECT_TRUE(std::filesystem::exists(Prefs()));
}

TEST_F(KeyValueStoreTest, FolderThatCannotBeCreatedLogsEverySaveAndKeepsValues) {
    WriteFile(temp.path() / "blocker", "a file, not a folder");
    KeyValueStore store(captured.log, temp.path() / "blocker" / "data");
    ASSERT_EQ(captured.Texts(LogLevel::Error).size(), 1u);

    store.SetInt("HighScore", 77);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    const auto errors = captured.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_TRUE(errors[1].starts_with("Could not save prefs.txt: ")) << errors[1];
    EXPECT_TRUE(errors[2].starts_with("Could not save prefs.txt: ")) << errors[2];
    EXPECT_EQ(store.GetInt("HighScore"), 77);
    EXPECT_EQ(storetest::FolderEntries(temp.path()), std::vector<std::string>{"blocker"});
}

TEST_F(KeyValueStoreTest, LinkPlantedAtTheTempNameIsReplacedNotWrittenThrough) {
    std::filesystem::create_directories(Data());
    const auto outside = temp.path() / "outside.txt";
    WriteFile(outside, "not the store's");
    std::filesystem::create_symlink(outside, Data() / "prefs.txt.tmp");

    KeyValueStore store(captured.log, Data());
    store.SetInt("Sound", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(outside), "not the store's");
    EXPECT_EQ(KeyValueStore(captured.log, Data()).GetInt("Sound"), 1);
    EXPECT_EQ(storetest::FolderEntries(Data()), std::vector<std::string>{"prefs.txt"});
    EXPECT_TRUE(captured.lines.empty());
}

TEST_F(KeyValueStoreTest, FailedSaveLeavesTheOldFileAndTheValuesInMemory) {
    KeyValueStore store(captured.log, Data());
    store.SetInt("Sound", 1);
    ASSERT_TRUE(store.Save());
    const std::string oldFile = ReadFile(Prefs());
    // A folder squatting on the temp name makes the write fail even for root.
    std::filesystem::create_directories(Data() / "prefs.txt.tmp" / "stuck");

    store.SetInt("Sound", 0);
    EXPECT_FALSE(store.Save());
    const auto errors = captured.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Could not save prefs.txt: ")) << errors[0];
    EXPECT_EQ(store.GetInt("Sound", 5), 0);
    EXPECT_EQ(ReadFile(Prefs()), oldFile);
}

}  // namespace
