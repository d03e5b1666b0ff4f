/*
 * Exercises the key-value store against real files in a temporary folder: a typical test opens a
 * store, changes it, saves, opens a second store on the same folder and compares values, file
 * bytes, folder entries and log lines. Opening a store creates the folder and loads the file, so a
 * test must put its damage in place before the constructor runs, or after it when a save is to
 * meet the obstacle. The outcomes of opening differ: a missing file is quiet, a damaged one is
 * moved aside with its readable lines kept, and one that cannot be read stays put and blocks
 * saving.
 */
#include "Engine/KeyValueStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

// The fixture hands out paths but creates nothing at them. A test that plants a file before
// opening a store has to create Data() itself; the others rely on the store's constructor to do
// it.
class KeyValueStoreTest : public ::testing::Test {
  protected:
    // One level below the temporary folder, so a test can also see whether the store left anything
    // beside its own folder.
    std::filesystem::path Data() const { return temp.path() / "data"; }
    // Built from the store's constant, while the expectations spell out "prefs.txt": renaming the
    // file in the store fails these tests instead of passing unnoticed.
    std::filesystem::path Prefs() const { return Data() / KeyValueStore::kFileName; }

    TempFolder temp;
    // Holds a level and a text for each line. Lines add up over all stores opened in one test, so
    // a test that loops clears them or counts the total.
    CapturedLog captured;
};

TEST_F(KeyValueStoreTest, AwkwardKeysAndExtremeValuesRoundTrip) {
    // Each key strains one part of the escaping: the separator, line ends, the backslash itself,
    // NUL, and bytes that are no UTF-8. The byte 0xff and the four characters \xff must stay two
    // different keys, which fails if a backslash in a key is not escaped too. The s suffix keeps
    // what follows the NUL.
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

// Pins the exact bytes, so a change of format shows up here even if reading and writing still
// agree. Keys are set as b, a, c and come out sorted. In the last key the lone byte 0xe9 is
// written as the text \xe9, while the valid pair 0xc3 0xa9 after it stays as it is.
TEST_F(KeyValueStoreTest, FileHoldsFormatLineThenSortedEscapedLines) {
    KeyValueStore store(captured.log, Data());
    store.SetInt("b\n\r\0"s, -5);
    store.SetInt("a=\\", 2147483647);
    store.SetInt("c\xe9\xc3\xa9", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(Prefs()),
              "armwrestle-prefs 1\na\\=\\\\=2147483647\nb\\n\\r\\0=-5\nc\\xe9\xc3\xa9=3\n");
}

// The folder is three levels deep and none of them exists: opening the store makes them all,
// before any save, and logs nothing.
TEST_F(KeyValueStoreTest, MissingFileIsAQuietFreshStartInANewFolder) {
    KeyValueStore store(captured.log, temp.path() / "not" / "yet" / "there");
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(std::filesystem::is_directory(temp.path() / "not" / "yet" / "there"));
    EXPECT_TRUE(captured.lines.empty());
}

// A missing key gives the caller's fallback, or 0 without one. A stored 0 is still a value: after
// SetInt("Music", 0), GetInt("Music", 1) gives 0, not 1. Deleting a key that was never there does
// nothing.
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

// Load replaces what is in memory instead of merging into it: HighScore goes from 999 back to the
// saved 120 and Unsaved disappears. Deletions likewise reach the file only through Save.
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
    // A view, not a string, so that the lookup itself is measured. At 17 characters the key is
    // longer than the 15 that libstdc++ stores inside a string, so a temporary std::string made
    // from it would allocate and be counted.
    const std::string_view key = "EndlessBestRecord";
    std::int32_t seen = 0;
    // Counting starts here, after the key was first inserted, since a new map entry has to
    // allocate. Nothing but the four measured calls belongs between this line and Count().
    const testsupport::AllocationScope scope;
    store.SetInt(key, 5);
    seen += store.GetInt(key, -1);
    seen += store.HasKey(key) ? 1 : 0;
    seen += store.GetInt("Absent", 10);
    EXPECT_EQ(scope.Count(), 0u);
    // 5 from the overwritten value, 1 for the key being there, 10 from the fallback of the absent
    // key. It shows the calls gave right answers and not just cheap ones.
    EXPECT_EQ(seen, 16);
}

TEST_F(KeyValueStoreTest, EmptyFolderKeepsValuesInMemoryOnly) {
    const auto before = std::filesystem::current_path();
    KeyValueStore store(captured.log, {});
    store.SetInt("Sound", 1);
    // Save reports success although nothing is written, so callers need no special case for a
    // store without a folder.
    EXPECT_TRUE(store.Save());
    store.SetInt("Sound", 0);
    EXPECT_EQ(store.GetInt("Sound", 5), 0);
    // An empty path joined with the file name is a relative path, which would put the file in the
    // current folder. This checks that the store does not do that.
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
    // What crashes mid-write leave: half temp files beside the untouched old one (the bare name
    // is an older version's).
    for (const char* leftover : {"prefs.txt.tmp", "prefs.txt.tmp-4242-7"}) {
        // The leftovers say CurrentMode=4 where the real file says 2, so a store that picked up a
        // temporary file would show it in the values below.
        WriteFile(Data() / leftover, "armwrestle-prefs 1\nCurrentMode=4\nUnlo");
    }

    KeyValueStore store(captured.log, Data());
    EXPECT_EQ(store.values(), (Values{{"CurrentMode", 2}, {"UnlockedMode", 3}}));
    EXPECT_TRUE(captured.lines.empty());

    store.SetInt("CurrentMode", 1);
    ASSERT_TRUE(store.Save());
    // Both leftovers are gone by now, and the save's own temporary file as well.
    EXPECT_EQ(storetest::FolderEntries(Data()), std::vector<std::string>{"prefs.txt"});
    EXPECT_EQ(KeyValueStore(captured.log, Data()).GetInt("CurrentMode"), 1);
    EXPECT_NE(ReadFile(Prefs()), oldFile);
}

struct CorruptCase {
    const char* name;
    std::string bytes;
    // A piece of text the error must contain, enough to tell which check turned the file down.
    const char* reason;
};

// GoogleTest finds this by the parameter's type and prints the short name; otherwise a failure
// would dump the whole value, which for one case is over a mebibyte.
void PrintTo(const CorruptCase& c, std::ostream* out) {
    *out << c.name;
}

class CorruptFileTest : public KeyValueStoreTest,
                        public ::testing::WithParamInterface<CorruptCase> {};

// For files in which no line can be kept. An earlier file already holds number 1, so this one must
// become number 2 with its bytes unchanged, and the earlier one must survive.
TEST_P(CorruptFileTest, IsKeptAsideLoggedAndTheStoreStartsEmpty) {
    const CorruptCase& c = GetParam();
    std::filesystem::create_directories(Data());
    WriteFile(Data() / "prefs.txt.corrupt-1", "an earlier casualty");
    WriteFile(Prefs(), c.bytes);

    KeyValueStore store(captured.log, Data());

    EXPECT_TRUE(store.values().empty());
    // The file is moved, not copied, and no fresh one takes its place until a save.
    EXPECT_FALSE(std::filesystem::exists(Prefs()));
    EXPECT_EQ(ReadFile(Data() / "prefs.txt.corrupt-2"), c.bytes);
    EXPECT_EQ(ReadFile(Data() / "prefs.txt.corrupt-1"), "an earlier casualty");
    const auto errors = captured.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("prefs.txt.corrupt-2"), std::string::npos) << errors[0];
    EXPECT_EQ(captured.lines.size(), 1u);
}

// Without the right format line nothing after it is used, even lines like Sound=1 that would read
// well. The encoding is reported first: Garbage has no format line either, yet its reason is
// UTF-8. Huge is 19 + 1048576 + 3 = 1048598 bytes, just past the 1 MiB of 1048576.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFileTest,
    ::testing::Values(CorruptCase{"Garbage", "\x89PNG\r\n\x1a\n\0\xff\xfe binary"s, "UTF-8"},
                      CorruptCase{"Empty", "", "format line"},
                      CorruptCase{"NoFormatLine", "Sound=1\nMusic=1\n", "format line"},
                      CorruptCase{"OtherVersion", "armwrestle-prefs 2\nSound=1\n", "format line"},
                      CorruptCase{"FormatLineCutShort", "armwrestle-pre", "format line"},
                      CorruptCase{"OverlongUtf8", "armwrestle-prefs 1\n\xC0\xAF=1\n", "UTF-8"},
                      CorruptCase{"Surrogate", "armwrestle-prefs 1\n\xED\xA0\x80=1\n", "UTF-8"},
                      CorruptCase{"Huge",
                                  "armwrestle-prefs 1\n" + std::string(1u << 20, 'k') + "=1\n",
                                  "over 1 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad byte or a cut does not cost the lines around it: every line that reads comes back, the
// file is kept aside as it was, and the log says what came back and what did not.
struct DamagedCase {
    const char* name;
    std::string bytes;
    // What the store must hold after loading, and again after a save and a second start.
    Values values;
    std::string log;  // after "Could not read prefs.txt ("
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFileTest : public KeyValueStoreTest,
                        public ::testing::WithParamInterface<DamagedCase> {};

// The whole log line is compared, so its wording, the order of the keys and the line numbers are
// all fixed here.
TEST_P(DamagedFileTest, KeepsEveryLineThatReads) {
    const DamagedCase& c = GetParam();
    std::filesystem::create_directories(Data());
    WriteFile(Prefs(), c.bytes);

    KeyValueStore store(captured.log, Data());

    EXPECT_EQ(store.values(), c.values);
    EXPECT_EQ(ReadFile(Data() / "prefs.txt.corrupt-1"), c.bytes);
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_EQ(captured.lines[0].first, LogLevel::Error);
    EXPECT_EQ(captured.lines[0].second, "Could not read prefs.txt (" + c.log);
    // The rescued values are in memory only until this save. It must work right after the damaged
    // file was moved away, even when nothing came back and the new file is just the format line.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore(captured.log, Data()).values(), c.values);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamagedCase{"ABadByte",
                    "armwrestle-prefs 1\nHighScore=420\nUnlocked\xffMode=3\nSound=0\n",
                    {{"HighScore", 420}, {"Sound", 0}},
                    "file is not valid UTF-8); kept aside as prefs.txt.corrupt-1; came back: "
                    "HighScore, Sound; lost: line 3"},
        DamagedCase{"CutMidLine",
                    "armwrestle-prefs 1\nSound=1\nHighScore=4",
                    {{"Sound", 1}},
                    "file ends in the middle of a line); kept aside as prefs.txt.corrupt-1; came "
                    "back: Sound; lost: line 3"},
        DamagedCase{"NulTail",
                    "armwrestle-prefs 1\nHighScore=420\nSound=0\n\0\0\0\0"s,
                    {{"HighScore", 420}, {"Sound", 0}},
                    "file ends in the middle of a line); kept aside as prefs.txt.corrupt-1; came "
                    "back: HighScore, Sound; lost: line 4"},
        DamagedCase{"BadValuesToo",
                    "armwrestle-prefs 1\nHighScore=42x\nx\\=y=7\nSound=0\n\xff"s,
                    {{"x=y", 7}, {"Sound", 0}},
                    "file is not valid UTF-8); kept aside as prefs.txt.corrupt-1; came back: "
                    "x\\=y, Sound; lost: line 2 (HighScore), line 5"},
        DamagedCase{"NothingReads",
                    "armwrestle-prefs 1\nHigh\xffScore=1\n",
                    {},
                    "file is not valid UTF-8); kept aside as prefs.txt.corrupt-1; nothing came "
                    "back (lost: line 2); starting from defaults"}),
    [](const auto& info) { return std::string(info.param.name); });

// Files set aside are never cleaned by hand: however many there are, the next one still finds a
// name (the bad file is never written over), and only the newest few stay.
TEST_F(KeyValueStoreTest, ThousandsOfFilesSetAsideNeverCostTheNextOne) {
    std::filesystem::create_directories(Data());
    for (int n = 1; n <= 10000; ++n) {
        WriteFile(Data() / ("prefs.txt.corrupt-" + std::to_string(n)), "old");
    }
    // Leaves a gap in the numbers. The next file must go one past the highest, 10001, not into the
    // free 9998, or the newest file would no longer have the highest number.
    std::filesystem::remove(Data() / "prefs.txt.corrupt-9998");
    std::filesystem::remove(Data() / "prefs.txt.corrupt-2");
    std::filesystem::create_directories(Data() / "prefs.txt.corrupt-2");  // not ours to remove
    const std::string bad = "armwrestle-prefs 1\nHighScore=5\nSound=";
    WriteFile(Prefs(), bad);

    KeyValueStore store(captured.log, Data());
    EXPECT_EQ(store.values(), (Values{{"HighScore", 5}}));
    ASSERT_TRUE(store.Save());

    EXPECT_EQ(ReadFile(Data() / "prefs.txt.corrupt-10001"), bad);
    // Five files stay: 10001, 10000, 9999, 9997 and 9996. The folder at number 2 stays as well
    // without taking one of the five places. The list is in text order, which is why 10000 stands
    // before 2.
    EXPECT_EQ(
        storetest::FolderEntries(Data()),
        (std::vector<std::string>{"prefs.txt", "prefs.txt.corrupt-10000", "prefs.txt.corrupt-10001",
                                  "prefs.txt.corrupt-2", "prefs.txt.corrupt-9996",
                                  "prefs.txt.corrupt-9997", "prefs.txt.corrupt-9999"}));
}

TEST_F(KeyValueStoreTest, FileEditedByHandLoads) {
    // The byte-order mark is a literal of its own because a hex escape takes every hex digit that
    // follows: joined to the next word, \xBF would swallow its first letter "a".
    for (const char* bytes : {
             "armwrestle-prefs 1\r\nHighScore=420\r\nSound=0\r\n",
             "\xEF\xBB\xBF"
             "armwrestle-prefs 1\nHighScore=420\nSound=0\n",  // an editor's byte-order mark
             "\xEF\xBB\xBF"
             "armwrestle-prefs 1\r\nHighScore=420\r\nSound=0\r\n",
         }) {
        SCOPED_TRACE(bytes);
        captured.lines.clear();
        std::filesystem::create_directories(Data());
        WriteFile(Prefs(), bytes);
        KeyValueStore store(captured.log, Data());
        EXPECT_EQ(store.values(), (Values{{"HighScore", 420}, {"Sound", 0}}));
        EXPECT_TRUE(captured.lines.empty());
        // Loading such a file does not rewrite it: the line ends and the mark stay until a save.
        EXPECT_EQ(ReadFile(Prefs()), bytes);
    }
}

TEST_F(KeyValueStoreTest, UnreadableFileIsKeptAside) {
    // Unlike a file that fails to read, a folder under this name is moved aside like a damaged
    // file, so the name is free and the save below succeeds.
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
    // The numbers left out are the format line and the four that load: 2, 7, 17 and 22.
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

// A save that keeps failing fails at every change of a round: the log has the first failure and
// the save that works again, not one error per attempt, and the store says it is failing.
TEST_F(KeyValueStoreTest, SavesThatKeepFailingLogTheFirstAndTheRecovery) {
    // A plain file where a parent folder should be makes creating the data folder fail, whatever
    // rights the user has.
    WriteFile(temp.path() / "blocker", "a file, not a folder");
    KeyValueStore store(captured.log, temp.path() / "blocker" / "data");
    ASSERT_EQ(captured.Texts(LogLevel::Error).size(), 1u);
    // Opening has already logged one error, but the flag is about saves, and none has been tried.
    EXPECT_FALSE(store.savesFailing());

    for (int value = 1; value <= 5; ++value) {
        store.SetInt("HighScore", value);
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.savesFailing());
    }
    const auto errors = captured.Texts(LogLevel::Error);
    // One error from opening and one for the five failed saves together.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1],
              "Could not save prefs.txt: cannot create the data folder: Not a directory; progress "
              "is not being saved");
    EXPECT_EQ(store.GetInt("HighScore"), 5);
    EXPECT_EQ(storetest::FolderEntries(temp.path()), std::vector<std::string>{"blocker"});

    std::filesystem::remove(temp.path() / "blocker");
    // Save tries again to create the folder, so it recovers without the store being opened anew.
    // The value written is the last one set, 5.
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.savesFailing());
    EXPECT_EQ(captured.Texts(LogLevel::Info),
              std::vector<std::string>{"Saved prefs.txt again, after 5 failed saves"});
    EXPECT_EQ(KeyValueStore(captured.log, temp.path() / "blocker" / "data").GetInt("HighScore"), 5);

    // A new run of failures is told again.
    {
        // Even the format line, at 19 bytes, is over this limit. Nothing was changed since the
        // last save, so these calls also show that Save writes regardless.
        const storetest::FileSizeLimit limit(8);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
    }
    // Two failed saves add one error: the successful save in between ended the earlier run.
    EXPECT_EQ(captured.Texts(LogLevel::Error).size(), 3u);
}

// Whatever sits under a temporary file's name, from a crash, another copy or a prank, the save
// steps past it: it writes a file of its own and never writes through a link.
TEST_F(KeyValueStoreTest, NothingAtATemporaryNameBlocksASave) {
    enum class Squatter { File, Folder, Link };
    const std::string pid = std::to_string(::getpid());
    // The bare name is an older version's; the others are this store's next two saves.
    const std::vector<std::string> names = {"prefs.txt.tmp", "prefs.txt.tmp-" + pid + "-1",
                                            "prefs.txt.tmp-" + pid + "-2"};
    const auto outside = temp.path() / "outside.txt";
    for (const Squatter squatter : {Squatter::File, Squatter::Folder, Squatter::Link}) {
        SCOPED_TRACE(static_cast<int>(squatter));
        std::filesystem::remove_all(Data());
        WriteFile(outside, "not the store's");
        // Must come before the obstacles are placed, because opening a store clears stray
        // temporary files and links and would remove them.
        KeyValueStore store(captured.log, Data());
        for (const std::string& name : names) {
            switch (squatter) {
                case Squatter::File:
                    WriteFile(Data() / name, "stray");
                    break;
                case Squatter::Folder:
                    // The inner folder keeps this one from being empty, so a plain remove cannot
                    // delete it.
                    std::filesystem::create_directories(Data() / name / "stuck");
                    break;
                case Squatter::Link:
                    std::filesystem::create_symlink(outside, Data() / name);
                    break;
            }
        }
        store.SetInt("Sound", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("Sound", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadFile(outside), "not the store's");
        EXPECT_TRUE(captured.lines.empty());
        std::vector<std::string> expected = names;
        expected.push_back("prefs.txt");
        std::sort(expected.begin(), expected.end());
        // The obstacles are all still there and the saves added nothing but prefs.txt: they used
        // other names and left none behind.
        EXPECT_EQ(storetest::FolderEntries(Data()), expected);

        // The next start reads the file and clears away the files and links, not the folders.
        EXPECT_EQ(KeyValueStore(captured.log, Data()).GetInt("Sound"), 2);
        EXPECT_EQ(storetest::FolderEntries(Data()),
                  squatter == Squatter::Folder ? expected : std::vector<std::string>{"prefs.txt"});
        EXPECT_TRUE(captured.lines.empty());
    }
}

// Saves that fail whatever the user's rights: the rename blocked by a folder, and a write past
// the largest file this process may write (as a full disk refuses it).
TEST_F(KeyValueStoreTest, FailedSaveKeepsTheValuesInMemoryAndLeavesNoTemporaryFile) {
    enum class Fault { FolderAtTheFileName, FileTooLarge };
    for (const Fault fault : {Fault::FolderAtTheFileName, Fault::FileTooLarge}) {
        SCOPED_TRACE(static_cast<int>(fault));
        std::filesystem::remove_all(Data());
        captured.lines.clear();
        KeyValueStore store(captured.log, Data());
        store.SetInt("Sound", 1);
        ASSERT_TRUE(store.Save());
        const std::string oldFile = ReadFile(Prefs());

        store.SetInt(std::string(200, 'k'), 0);  // makes the file larger than the limit below
        if (fault == Fault::FolderAtTheFileName) {
            std::filesystem::remove(Prefs());
            // A file cannot be renamed over a folder, so this save gets as far as its last step
            // before it fails.
            std::filesystem::create_directories(Prefs() / "stuck");
            EXPECT_FALSE(store.Save());
        } else {
            // The file would be 19 + 8 for Sound + 203 for the long key = 230 bytes, so the write
            // stops partway.
            const storetest::FileSizeLimit limit(128);
            EXPECT_FALSE(store.Save());
        }
        const auto errors = captured.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with("Could not save prefs.txt: ")) << errors[0];
        EXPECT_EQ(store.GetInt("Sound", 5), 1);
        EXPECT_TRUE(store.HasKey(std::string(200, 'k')));
        // In the first case this entry is the folder put there by the test, in the second the old
        // file. Either way the temporary file is gone.
        EXPECT_EQ(storetest::FolderEntries(Data()), std::vector<std::string>{"prefs.txt"});
        if (fault == Fault::FileTooLarge) {
            EXPECT_EQ(ReadFile(Prefs()), oldFile);
        }
    }
}

// The store never holds what it could not save and read back: a change that would make the file
// larger than a start reads is refused with one error, and the file at the limit loads whole.
TEST_F(KeyValueStoreTest, ChangesThatWouldOutgrowTheFileAreRefused) {
    // "armwrestle-prefs 1\n" + key + "=0\n" is one byte short of the limit.
    const std::string big(KeyValueStore::kMaxFileBytes - 19 - 3 - 1, 'k');
    struct Step {
        const char* what;
        std::string key;
        std::int32_t value;
        bool kept;
    };
    // The steps build on each other. Overwriting counts only the change in length: 10 fills the
    // free byte, 100 would need one more, and 7 gives one back. The empty key then still fails, as
    // its line "=0\n" takes three bytes.
    const std::vector<Step> steps = {
        {"same length", big, 5, true},
        {"one digit more: exactly the limit", big, 10, true},
        {"one more again: past it", big, 100, false},
        {"a new key", "a", 0, false},
        {"a new empty key", "", 0, false},
        {"a shorter number", big, 7, true},
        {"a new key in the byte now free", "", 0, false},
    };
    KeyValueStore store(captured.log, Data());
    ASSERT_TRUE(store.SetInt(big, 0));
    std::int32_t bigValue = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        captured.lines.clear();
        // A refused change must leave the store as it was: a new key is not added and an existing
        // one keeps its old value, which bigValue tracks.
        const bool hadKey = store.HasKey(step.key);
        EXPECT_EQ(store.SetInt(step.key, step.value), step.kept);
        if (step.kept) {
            EXPECT_TRUE(captured.lines.empty());
            bigValue = step.key == big ? step.value : bigValue;
        } else {
            const auto errors = captured.Texts(LogLevel::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("would pass 1 MiB"), std::string::npos) << errors[0];
            EXPECT_EQ(store.HasKey(step.key), hadKey);
        }
        EXPECT_EQ(store.GetInt(big), bigValue);
    }
    ASSERT_TRUE(store.SetInt(big, 10));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(std::filesystem::file_size(Prefs()), KeyValueStore::kMaxFileBytes);
    EXPECT_EQ(KeyValueStore(captured.log, Data()).values(), store.values());

    // Room made by deleting is room again.
    store.DeleteKey(big);
    EXPECT_TRUE(store.SetInt("a", 1));
    store.DeleteAll();
    EXPECT_TRUE(store.SetInt(big, 0));
    // With big back at one byte under the limit, the five bytes of "bb=0\n" do not fit, so the
    // count is right again after DeleteAll too.
    EXPECT_FALSE(store.SetInt("bb", 0));
}

// A file that cannot be read is not a bad file: it stays where it is, untouched, and the game
// plays on defaults without saving over it, saying so once.
TEST_F(KeyValueStoreTest, FileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    std::vector<Case> cases = {
        // Reading the first page of this process's own memory fails with EIO, even for root.
        {"I/O error",
         [](const std::filesystem::path& file) {
             std::filesystem::create_symlink("/proc/self/mem", file);
         },
         "Input/output error"},
    };
    if (::geteuid() != 0) {  // root reads through any permission
        cases.push_back({"no permission",
                         [](const std::filesystem::path& file) {
                             // Replacing this file by a rename needs rights to the folder, not to
                             // the file, so a save would go through if the store did not refuse
                             // it.
                             WriteFile(file, "armwrestle-prefs 1\nHighScore=900\n");
                             std::filesystem::permissions(file, std::filesystem::perms::none);
                         },
                         "Permission denied"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Data());
        std::filesystem::create_directories(Data());
        captured.lines.clear();
        c.make(Prefs());
        // Looks at the link itself, not at its target, so the check at the end notices if a save
        // put a regular file in its place.
        const auto before = std::filesystem::symlink_status(Prefs()).type();

        KeyValueStore store(captured.log, Data());
        EXPECT_TRUE(store.values().empty());
        const auto errors = captured.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], std::string("Could not read prefs.txt (") + c.reason +
                                 "); it is left as it is and nothing is saved over it; starting "
                                 "from defaults");
        store.SetInt("HighScore", 5);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        // Still the one error from opening: the refused saves return false without logging again.
        EXPECT_EQ(captured.lines.size(), 1u);
        EXPECT_EQ(store.GetInt("HighScore"), 5);
        EXPECT_EQ(storetest::FolderEntries(Data()), std::vector<std::string>{"prefs.txt"});
        EXPECT_EQ(std::filesystem::symlink_status(Prefs()).type(), before);
    }
}

}  // namespace
