// The saved keys: defaults, the progress operations, and which writes reach the disk at once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameRun.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using game::ResultState;
using Values = std::map<std::string, int>;

// The volumes start at 1 while a key that is not stored reads as 0, so these two have to be
// written at launch and cannot be left to the reader.
const Values kDefaults = {
    {"UnlockedMode", 0}, {"CurrentMode", 0}, {"DefeatLevel", 0}, {"EndlessBestRecord", 0},
    {"HighScore", 0},    {"Sound", 1},       {"Music", 1}};

// Nothing happens between the launch and the reads, so the launch itself must have saved the
// values and not just set them in memory.
TEST(SavedProgress, FirstLaunchWritesAndSavesEveryDefault) {
    GameRun run;
    for (const auto& [key, value] : kDefaults) {
        EXPECT_EQ(run.SavedOnDisk(key), value) << key;
    }
}

TEST(SavedProgress, ALaterLaunchKeepsTheSavedValues) {
    GameRun run;
    // Each value differs from its default, so a launch that wrote the defaults over existing keys
    // would show up in every one of them. Music is left alone and has to keep its 1.
    run.Run("set Sound 0\nset UnlockedMode 3\nset HighScore 1234");
    run.Restart();
    EXPECT_EQ(run.store().GetInt("Sound"), 0);
    EXPECT_EQ(run.store().GetInt("UnlockedMode"), 3);
    EXPECT_EQ(run.store().GetInt("HighScore"), 1234);
    EXPECT_EQ(run.store().GetInt("Music"), 1);
}

struct Operation {
    const char* name;
    // Only the keys that matter to the case; the others keep what the launch wrote.
    Values before;
    // Works on the run's own PlayerInfo, and may hold expectations of its own about what a call
    // returns.
    std::function<void(game::PlayerInfo&)> run;
    Values after;  // in memory and on disk, both
};

void PrintTo(const Operation& c, std::ostream* out) {
    *out << c.name;
}

class ProgressOperation : public testing::TestWithParam<Operation> {};

TEST_P(ProgressOperation, ChangesAndSavesTheKeys) {
    const Operation& op = GetParam();
    GameRun run;
    for (const auto& [key, value] : op.before) {
        run.store().SetInt(key, value);
    }
    // Brings disk and memory into line before the operation. The test does not save again, so a
    // change found on disk afterwards was saved by the operation itself.
    run.store().Save();
    op.run(run.player());
    for (const auto& [key, value] : op.after) {
        EXPECT_EQ(run.store().GetInt(key), value) << key;
        // The disk is checked beside the memory because a value that was set but not saved would
        // pass the first check and be lost in a kill.
        EXPECT_EQ(run.SavedOnDisk(key), value) << key << " on disk";
    }
}

using P = game::PlayerInfo;
// The state of a first launch: 0 stands before Easy, and the first entry turns both keys into 1.
const Values kFresh = {{"UnlockedMode", 0}, {"CurrentMode", 0}};

// Entering needs CurrentMode to be no higher than UnlockedMode. The arrows ignore that limit but
// stop at 1 and 4, and going back from 0 stays at 0. An unlock takes CurrentMode along, except
// from Hard, where 3 becomes 4 and the choice stays at 3.
INSTANTIATE_TEST_SUITE_P(
    Operations, ProgressOperation,
    testing::Values(
        Operation{"EnterFromBegin",
                  kFresh,
                  [](P& p) { EXPECT_TRUE(p.CheckIfCanEnter()); },
                  {{"UnlockedMode", 1}, {"CurrentMode", 1}}},
        Operation{"EnterLockedNormal",
                  {{"UnlockedMode", 1}, {"CurrentMode", 2}},
                  [](P& p) { EXPECT_FALSE(p.CheckIfCanEnter()); },
                  {{"UnlockedMode", 1}, {"CurrentMode", 2}}},
        Operation{"EnterOpenHard",
                  {{"UnlockedMode", 3}, {"CurrentMode", 3}},
                  [](P& p) { EXPECT_TRUE(p.CheckIfCanEnter()); },
                  {{"UnlockedMode", 3}}},
        Operation{"EnterLockedEndless",
                  {{"UnlockedMode", 3}, {"CurrentMode", 4}},
                  [](P& p) { EXPECT_FALSE(p.CheckIfCanEnter()); },
                  {{"CurrentMode", 4}}},
        Operation{"UnlockNormal",
                  {{"UnlockedMode", 1}, {"CurrentMode", 1}},
                  [](P& p) { p.UnlockNextMode(); },
                  {{"UnlockedMode", 2}, {"CurrentMode", 2}}},
        Operation{"UnlockEndlessStaysOnHard",
                  {{"UnlockedMode", 3}, {"CurrentMode", 3}},
                  [](P& p) { p.UnlockNextMode(); },
                  {{"UnlockedMode", 4}, {"CurrentMode", 3}}},
        Operation{"NothingAfterEndless",
                  {{"UnlockedMode", 4}, {"CurrentMode", 2}},
                  [](P& p) { p.UnlockNextMode(); },
                  {{"UnlockedMode", 4}, {"CurrentMode", 2}}},
        Operation{"NextFromBegin", kFresh, [](P& p) { p.SwitchNext(); }, {{"CurrentMode", 1}}},
        Operation{"NextIntoLockedMode",
                  {{"UnlockedMode", 1}, {"CurrentMode", 3}},
                  [](P& p) { p.SwitchNext(); },
                  {{"CurrentMode", 4}}},
        Operation{"NextAtEndless",
                  {{"CurrentMode", 4}},
                  [](P& p) { p.SwitchNext(); },
                  {{"CurrentMode", 4}}},
        Operation{"PrevFromBegin", kFresh, [](P& p) { p.SwitchPrev(); }, {{"CurrentMode", 0}}},
        Operation{
            "PrevAtEasy", {{"CurrentMode", 1}}, [](P& p) { p.SwitchPrev(); }, {{"CurrentMode", 1}}},
        Operation{"PrevFromHard",
                  {{"CurrentMode", 3}},
                  [](P& p) { p.SwitchPrev(); },
                  {{"CurrentMode", 2}}},
        Operation{"SetCurrentMode", {}, [](P& p) { p.SetCurrentMode(3); }, {{"CurrentMode", 3}}},
        Operation{"UnlockedNeverLowered",
                  {{"UnlockedMode", 3}},
                  [](P& p) { p.SetUnlockedMode(2); },
                  {{"UnlockedMode", 3}}},
        // Saved at once, so a beaten opponent survives a kill before the lobby.
        Operation{"DefeatLevelRaised", {}, [](P& p) { p.AddDefeatLevel(5); }, {{"DefeatLevel", 5}}},
        Operation{"DefeatLevelKeepsTheHighest",
                  {{"DefeatLevel", 5}},
                  [](P& p) { p.AddDefeatLevel(3); },
                  {{"DefeatLevel", 5}}},
        Operation{"BestRecordKeepsTheHighest",
                  {},
                  [](P& p) {
                      // The higher value goes first, so the second call has to leave it alone; in
                      // the other order a plain overwrite would pass too.
                      p.SetEndlessBestRecord(5);
                      p.SetEndlessBestRecord(3);
                  },
                  {{"EndlessBestRecord", 5}}},
        Operation{"HighScoreKeepsTheHighest",
                  {},
                  [](P& p) {
                      // Same order as for the record: 900 has to outlive the later 400.
                      p.SetHighScore(900);
                      p.SetHighScore(400);
                  },
                  {{"HighScore", 900}}},
        Operation{"SoundAndMusic",
                  {},
                  [](P& p) {
                      p.SetSoundVolume(0);
                      p.SetMusicVolume(0);
                      // Read back through the getters as well, so that setter and getter are shown
                      // to use the same key.
                      EXPECT_EQ(p.GetSoundVolume(), 0);
                      EXPECT_EQ(p.GetMusicVolume(), 0);
                  },
                  {{"Sound", 0}, {"Music", 0}}}),
    testsupport::CaseName{});

TEST(SavedProgress, AnUnknownCurrentModeIsReadAsTheNearestModeWithAWarning) {
    GameRun run;
    run.Run("set UnlockedMode 4\nset CurrentMode 7");
    // Drops the lines logged so far, so that the comparison below holds the warning and nothing
    // else.
    run.TakeLines();
    EXPECT_TRUE(run.player().CheckIfCanEnter());  // read as Endless, which is open
    EXPECT_EQ(run.TakeLines(), std::vector<std::string>{
                                   "LOG WARNING Stored CurrentMode 7 is not a mode; read as 4"});
    // The read has corrected the stored 7 to 4, which is why the second check finds a valid mode
    // and stays silent.
    EXPECT_EQ(run.store().GetInt(game::keys::CurrentMode), 4);
    EXPECT_TRUE(run.player().CheckIfCanEnter());
    EXPECT_TRUE(run.TakeLines().empty());  // written back: warned once
}

// Defaults are written at launch and not supplied by the getters, so after a wipe even the volumes
// read 0 and not their usual 1.
TEST(SavedProgress, AWipedStoreReadsZeroUntilTheNextLaunch) {
    GameRun run;
    // Gives the wipe something to remove; with the default 0 the later check of the high score
    // would prove nothing.
    run.store().SetInt(game::keys::HighScore, 700);
    run.store().DeleteAll();  // as the game reset does, then saves
    run.store().Save();
    // Used for this launch only: after the restart the test asks the run for its player again.
    const game::PlayerInfo& player = run.player();
    EXPECT_EQ(player.GetSoundVolume(), 0);
    EXPECT_EQ(player.GetMusicVolume(), 0);
    EXPECT_EQ(player.HighScore(), 0);
    EXPECT_EQ(player.UnlockedMode(), 0);
    run.Restart();  // the next launch writes the defaults again
    EXPECT_EQ(run.player().GetSoundVolume(), 1);
    EXPECT_EQ(run.player().GetMusicVolume(), 1);
    EXPECT_EQ(run.player().HighScore(), 0);
}

TEST(SavedProgress, ABeatenOpponentSurvivesAKillBeforeTheLobby) {
    GameRun run;
    run.ToPlaying();
    run.Run("taps 12 8");  // Easy's first opponent gives way to quick tapping
    ASSERT_EQ(run.core().gameState, game::GameState::Result);
    ASSERT_EQ(run.core().resultState, ResultState::Win);
    // The test saves nothing itself, so what the next launch finds was written when the round was
    // won.
    run.Restart();  // killed on the result screen
    EXPECT_EQ(run.store().GetInt("DefeatLevel"), 1);
    // The first start moved this from 0 to 1. One win out of three rounds is no clear, so it goes
    // no further.
    EXPECT_EQ(run.store().GetInt("UnlockedMode"), 1);
}

TEST(SavedProgress, ALostRoundWritesNoProgress) {
    GameRun run;
    run.ToPlaying();
    // One second longer than the 30 of a round, so the result is reached even if the opponent
    // never wins.
    run.Run("seconds 31");  // no taps: the opponent wins or the clock runs out
    ASSERT_EQ(run.core().gameState, game::GameState::Result);
    EXPECT_NE(run.core().resultState, ResultState::Win);
    run.Restart();
    // Only the beaten level is asked about, since starting the round has already moved
    // UnlockedMode from 0 to 1.
    EXPECT_EQ(run.store().GetInt("DefeatLevel"), 0);
}

}  // namespace
}  // namespace gametest
