// The local games service's records: the board keeps its ten best places, an achievement is
// unlocked once, and the file written is the file the next start reads.
#include "Driver/GamesServiceRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Driver/TemporaryFolder.h"
#include "support/CaseName.h"
#include "support/Files.h"

namespace driver_test {
namespace {

using driver::GamesServiceRecords;
using Change = GamesServiceRecords::Change;
using Places = std::vector<std::pair<std::int64_t, std::int64_t>>;  // score, when

// Turns the board into plain pairs in the order Best gives them, so one comparison checks scores,
// times and order together.
Places PlacesOf(const GamesServiceRecords& records, std::string_view board) {
    Places places;
    for (const scene::ServiceScore& score : records.Best(board)) {
        places.emplace_back(score.score, score.postedAt);
    }
    return places;
}

// One run of posts to a single board. The accepted list has one answer per post, and best is
// written highest score first, as PlacesOf returns it.
struct PostCase {
    const char* name;
    Places posted;               // in order
    std::vector<bool> accepted;  // what each Post answered
    Places best;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw contents.
void PrintTo(const PostCase& c, std::ostream* out) {
    *out << c.name;
}

class Board : public testing::TestWithParam<PostCase> {};

TEST_P(Board, KeepsTheTenBestBestFirst) {
    const PostCase& c = GetParam();
    const engine::Log log;
    GamesServiceRecords records(log, {});
    std::vector<bool> accepted;
    for (const auto& [score, when] : c.posted) {
        // Only Made counts as accepted; Unchanged and Refused both become false, so these cases do
        // not tell them apart.
        accepted.push_back(records.Post("board", score, when) == Change::Made);
    }
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(PlacesOf(records, "board"), c.best);
    // A board never posted to answers with no places rather than an error.
    EXPECT_TRUE(records.Best("another").empty());
}

// Worst first: Rising(3) is 100 at 1, 200 at 2, 300 at 3. The score follows from the time, so a
// place shows which post it came from.
Places Rising(int count) {
    Places places;
    for (int i = 1; i <= count; ++i) {
        places.emplace_back(i * 100, i);
    }
    return places;
}

// Both ends are included: Falling(12, 3) is ten places, from 1200 at 12 down to 300 at 3.
Places Falling(int from, int to) {
    Places places;
    for (int i = from; i >= to; --i) {
        places.emplace_back(i * 100, i);
    }
    return places;
}

// In the rising case the first ten posts fill the board, then 1100 pushes out 100 and 1200 pushes
// out 200, which leaves 1200 to 300. In the tie case the 700 posted at 2 stays below the 700
// posted at 1, and the later 900 goes above both.
INSTANTIATE_TEST_SUITE_P(Posts, Board,
                         testing::Values(PostCase{"BelowTheBestStillTakesAPlace",
                                                  {{500, 1}, {300, 2}},
                                                  {true, true},
                                                  {{500, 1}, {300, 2}}},
                                         PostCase{"TwelveRisingKeepTheTopTen", Rising(12),
                                                  std::vector<bool>(12, true), Falling(12, 3)},
                                         PostCase{"AFullBoardTurnsAwayTheLowest",
                                                  [] {
                                                      // Ten places from 1000 to 100 fill the board, so the
                                                      // 50 posted after them finds no room and the board
                                                      // stays as it was.
                                                      Places p = Falling(10, 1);
                                                      p.emplace_back(50, 11);
                                                      return p;
                                                  }(),
                                                  [] {
                                                      std::vector<bool> a(10, true);
                                                      a.push_back(false);
                                                      return a;
                                                  }(),
                                                  Falling(10, 1)},
                                         PostCase{"ATieGoesBelowTheEarlierScore",
                                                  {{700, 1}, {700, 2}, {900, 3}},
                                                  {true, true, true},
                                                  {{900, 3}, {700, 1}, {700, 2}}}),
                         testsupport::CaseName{});

TEST(Records, AnAchievementIsUnlockedOnceAndTheFileReadsBackTheSame) {
    const driver::TemporaryFolder folder;
    std::vector<std::string> lines;
    engine::Log log;
    // Keeps lines of every level, since the test ends by asking that saving and reading back
    // logged nothing at all.
    log.SetSink([&lines](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    {
        // The inner scope destroys these records before the file is read, so the second object can
        // know only what was saved.
        GamesServiceRecords records(log, folder.path());
        EXPECT_EQ(records.Unlock("CgkIM0XvqZjxTW3x", 1718000000), Change::Made);
        // A later time does not replace the first: the file below still has 1718000000 for this
        // achievement.
        EXPECT_EQ(records.Unlock("CgkIM0XvqZjxTW3x", 1718099999), Change::Unchanged);
        EXPECT_EQ(records.Unlock("CgkIvboSRt5Mh3dA", 1718100000), Change::Made);
        // Posted lowest first on purpose: the file has to list 9100 before 4200.
        records.Post("CgkIHzxgQA6TCvY4", 4200, 1718200000);
        records.Post("CgkIHzxgQA6TCvY4", 9100, 1718300000);
        ASSERT_TRUE(records.Save());
    }
    const std::string file = testsupport::ReadFile(folder.path() / GamesServiceRecords::kFileName);
    EXPECT_EQ(file,
              "armwrestle-games-service 1\n"
              "achievement CgkIM0XvqZjxTW3x 1718000000\n"
              "achievement CgkIvboSRt5Mh3dA 1718100000\n"
              "score CgkIHzxgQA6TCvY4 9100 1718300000\n"
              "score CgkIHzxgQA6TCvY4 4200 1718200000\n");
    const GamesServiceRecords again(log, folder.path());
    ASSERT_EQ(again.achievements().size(), 2u);
    EXPECT_EQ(again.achievements()[0].id, "CgkIM0XvqZjxTW3x");
    EXPECT_EQ(again.achievements()[0].unlockedAt, 1718000000);
    EXPECT_EQ(PlacesOf(again, "CgkIHzxgQA6TCvY4"),
              (Places{{9100, 1718300000}, {4200, 1718200000}}));
    EXPECT_TRUE(lines.empty());
    // No temporary file is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(Records, AStartClearsTheTemporaryFilesOfKilledSavesOnly) {
    const driver::TemporaryFolder folder;
    const auto& data = folder.path();
    // Three names to tell apart: a leftover of the records' own file, a leftover of another file
    // with the same ending, and a folder whose name begins like the first. Only the first may go.
    testsupport::WriteFile(data / "games-service.txt.tmp-4242-7", "half a save");
    testsupport::WriteFile(data / "prefs.txt.tmp-4242-7", "the store's own");
    std::filesystem::create_directories(data / "games-service.txt.tmp-folder");
    const engine::Log log;
    // Construction alone does the clearing; nothing is posted or saved here.
    const GamesServiceRecords records(log, data);
    EXPECT_FALSE(std::filesystem::exists(data / "games-service.txt.tmp-4242-7"));
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.txt.tmp-4242-7"));
    EXPECT_TRUE(std::filesystem::is_directory(data / "games-service.txt.tmp-folder"));
}

// The file a start reads is at most 1 MiB, so no change may make it larger: the change is
// refused, the file saved stays whole and the next start reads it all.
TEST(Records, NoChangeMakesTheFileLargerThanAStartReads) {
    const driver::TemporaryFolder folder;
    std::vector<std::string> errors;
    engine::Log log;
    log.SetSink([&errors](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    // With an id this long a score line takes a little over 1000 bytes, so roughly 1030 boards
    // fill 1 MiB and the 1100 tried below are sure to pass it.
    const std::string longId(1000, 'b');
    std::size_t boards = 0;
    {
        GamesServiceRecords records(log, folder.path());
        for (int i = 0; i < 1100; ++i) {
            // The ids never get shorter as i grows, so after the first refusal the rest are
            // refused too. The boards kept are therefore numbers 0 to boards - 1, which the last
            // check relies on.
            if (records.Post(longId + std::to_string(i), 1, 1) == Change::Made) {
                ++boards;
            }
        }
        EXPECT_EQ(records.Unlock(longId, 1), Change::Refused);
        ASSERT_TRUE(records.Save());
    }
    EXPECT_LT(boards, 1100u);
    // One error for each refused post and one for the refused achievement.
    ASSERT_EQ(errors.size(), 1100 - boards + 1);
    EXPECT_EQ(errors[0],
              "Could not keep a record: games-service.txt would pass 1 MiB, more than a start "
              "reads; the change is refused");
    const auto path = folder.path() / GamesServiceRecords::kFileName;
    EXPECT_LE(std::filesystem::file_size(path), GamesServiceRecords::kMaxFileBytes);
    // Forgets the expected refusals, so what is checked next comes from reading alone.
    errors.clear();
    const GamesServiceRecords again(log, folder.path());
    EXPECT_TRUE(errors.empty());
    // The last board accepted is there, so the file was not cut short.
    EXPECT_EQ(again.Best(longId + std::to_string(boards - 1)).size(), 1u);
}

TEST(Records, OnlyVisibleWordsAreIdentifiers) {
    for (const char* id : {"CgkIHzxgQA6TCvY4", "a", "x-y_z.9"}) {
        EXPECT_TRUE(GamesServiceRecords::IsKeepable(id)) << id;
    }
    // The file separates its fields with spaces and its records with line breaks, so an identifier
    // holding either could not be read back as one word. Bytes outside ASCII are refused as well.
    for (const char* id : {"", "two words", "line\nbreak", "tab\there", "caf\xc3\xa9"}) {
        EXPECT_FALSE(GamesServiceRecords::IsKeepable(id)) << id;
    }
}

}  // namespace
}  // namespace driver_test
