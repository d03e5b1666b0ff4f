// A save edited by hand with a mode the game does not have: the lobby still works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameRun.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

// Stores a mode outside 0 to 4, restarts the run and checks in order the logged warning, the
// repaired value on disk and a lobby that still leads to Playing. The last test makes the edit
// during a round instead and expects the repair on the way back to the lobby, without a restart.
struct EditedMode {
    const char* name;
    const char* key;
    int stored;
    int readAs;
    // Tied to the unlocked mode: UnlockedMode 5 is read as 4 and gives modeEndless, while
    // CurrentMode 5 is also read as 4 but leaves modeEasy.
    const char* panel;  // the lobby's panel after the next start
};

void PrintTo(const EditedMode& c, std::ostream* out) {
    *out << c.name;
}

class EditedSave : public testing::TestWithParam<EditedMode> {};

TEST_P(EditedSave, TheModeIsReadAsTheNearestOneAndTheLobbyPlays) {
    const EditedMode& c = GetParam();
    GameRun run;
    run.Run(std::string("set ") + c.key + " " + std::to_string(c.stored));
    // Drops the lines logged so far, so the comparison below sees just those of the restart.
    run.TakeLines();
    run.Restart();
    const std::string warning = std::string("LOG WARNING Stored ") + c.key + " " +
                                std::to_string(c.stored) + " is not a mode; read as " +
                                std::to_string(c.readAs);
    EXPECT_EQ(run.TakeLines(), std::vector<std::string>{warning});
    // The start's own save keeps the repaired value.
    EXPECT_EQ(run.SavedOnDisk(c.key), c.readAs);

    run.ToLobby();
    // Counting catches a second panel left active, which checking c.panel alone would miss.
    int panels = 0;
    for (const char* panel : {"modeEasy", "modeMedium", "modeHard", "modeEndless"}) {
        panels += run.object(panel).activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(run.object(c.panel).activeSelf());
    run.Run("press lobbyBtnStart\nuntil Playing 10");
    EXPECT_EQ(run.core().gameState, game::GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(
    Values, EditedSave,
    testing::Values(EditedMode{"UnlockedFive", "UnlockedMode", 5, 4, "modeEndless"},
                    EditedMode{"UnlockedMinusOne", "UnlockedMode", -1, 0, "modeEasy"},
                    EditedMode{"UnlockedMillion", "UnlockedMode", 1000000, 4, "modeEndless"},
                    EditedMode{"CurrentFive", "CurrentMode", 5, 4, "modeEasy"},
                    EditedMode{"CurrentMinusOne", "CurrentMode", -1, 0, "modeEasy"},
                    EditedMode{"CurrentMillion", "CurrentMode", 1000000, 4, "modeEasy"}),
    testsupport::CaseName{});

TEST(EditedSave, AModeEditedWhileTheGameRunsIsCaughtAtTheNextLobby) {
    GameRun run;
    run.ToPlaying();
    run.Run("set UnlockedMode 9\npress btnPause\npress ButtonPauseQuit\nuntil InLobby 5");
    // The script writes only UnlockedMode, as 9, yet both keys must read 4 in the lobby.
    EXPECT_EQ(run.store().GetInt("UnlockedMode"), 4);
    EXPECT_EQ(run.store().GetInt("CurrentMode"), 4);
    EXPECT_TRUE(run.object("modeEndless").activeSelf());
}

}  // namespace
}  // namespace gametest
