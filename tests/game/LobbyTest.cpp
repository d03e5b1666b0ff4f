// The lobby's redraw for each mode and progress: arrows, panel, lock, stars, titles, the best
// Endless round, and the pending letters.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Engine/Animator.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "GameRun.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

// Checks what the lobby shows after a redraw, reading the objects' active flags, texts, sprites
// and animation time. The table's rows go through one parameterised test, which sets the saved
// values by script, calls the redraw itself and compares the arrows, panels, marks, stars and
// titles. The single tests after it reach the same redraw by arrow presses, a direct call or a won
// round. Each test builds its own GameRun and sets UnlockedMode before going to the lobby.
struct LobbyCase {
    const char* name;
    // Modes count from 1 Easy to 4 Endless; 0 is the first launch, which shows the Easy panel
    // under the newbie title.
    int unlocked;
    int current;
    // One count runs across the modes, three opponents to each. Stars are what is left after the
    // earlier modes' threes, held between 0 and 3: a count of 5 gives Easy 3, Normal 5 - 3 = 2 and
    // Hard 0.
    int defeat;
    int best;  // EndlessBestRecord
    // What shows:
    bool prev;
    // Normal can be browsed while locked, but from Hard the arrow leads on only once unlocked is
    // 4.
    bool next;
    const char* panel;
    bool locked;  // the shown panel's "Disabled" mark
    int stars;
    bool newbieTitle;
    const char* bestLine;  // modeEndlessBest, when Endless shows
};

// GoogleTest finds this by argument type and prints the row's name in a failure.
void PrintTo(const LobbyCase& c, std::ostream* out) {
    *out << c.name;
}

class LobbyRedraw : public testing::TestWithParam<LobbyCase> {};

TEST_P(LobbyRedraw, ShowsTheModeAsItsProgressStands) {
    const LobbyCase& c = GetParam();
    GameRun run;
    run.Run("set UnlockedMode " + std::to_string(c.unlocked));
    run.ToLobby();
    // Set after arrival, because the lobby opens on a mode of its own: with UnlockedMode 2 alone
    // it shows Normal.
    run.Run("set CurrentMode " + std::to_string(c.current) + "\nset DefeatLevel " +
            std::to_string(c.defeat) + "\nset EndlessBestRecord " + std::to_string(c.best));
    run.core().RefreshLobbyStartButton();

    EXPECT_EQ(run.object("lobbyBtnPrev").activeSelf(), c.prev);
    EXPECT_EQ(run.object("lobbyBtnNext").activeSelf(), c.next);
    for (const char* panel : {"modeEasy", "modeMedium", "modeHard", "modeEndless"}) {
        // Made a std::string so that the characters are compared, not two pointers.
        EXPECT_EQ(run.object(panel).activeSelf(), std::string(panel) == c.panel) << panel;
    }
    const bool normalShown = std::string(c.panel) == "modeMedium";
    const bool hardShown = std::string(c.panel) == "modeHard";
    // activeSelf reads the mark's own flag, so the mark must be off on a hidden panel too, even
    // when that mode is locked.
    EXPECT_EQ(run.object("modeMedium/Disabled").activeSelf(), normalShown && c.locked);
    EXPECT_EQ(run.object("modeHard/Disabled").activeSelf(), hardShown && c.locked);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run.object("lobbyStars" + std::to_string(i)).activeSelf(), i < c.stars)
            << "star " << i;
    }
    EXPECT_EQ(run.object("modeNameNewbie").activeSelf(), c.newbieTitle);
    EXPECT_EQ(run.object("modeNameEasy").activeSelf(), !c.newbieTitle);
    if (c.bestLine != nullptr) {
        EXPECT_EQ(run.core().modeEndlessBest->text(), c.bestLine);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LobbyRedraw,
    testing::Values(
        //         name  unlocked current defeat best prev next panel locked stars newbie best
        LobbyCase{"FirstLaunch", 0, 0, 0, 0, false, false, "modeEasy", false, 0, true, nullptr},
        LobbyCase{"EasyNothingBeaten", 1, 1, 0, 0, false, true, "modeEasy", false, 0, false,
                  nullptr},
        LobbyCase{"EasyTwoBeaten", 1, 1, 2, 0, false, true, "modeEasy", false, 2, false, nullptr},
        LobbyCase{"EasyWithDefeat5", 2, 1, 5, 0, false, true, "modeEasy", false, 3, false, nullptr},
        LobbyCase{"NormalLockedIsBrowsable", 1, 2, 3, 0, true, true, "modeMedium", true, 0, false,
                  nullptr},
        LobbyCase{"NormalWithDefeat5", 2, 2, 5, 0, true, true, "modeMedium", false, 2, false,
                  nullptr},
        LobbyCase{"NormalAllBeaten", 3, 2, 7, 0, true, true, "modeMedium", false, 3, false,
                  nullptr},
        LobbyCase{"HardLockedHidesNext", 2, 3, 6, 0, true, false, "modeHard", true, 0, false,
                  nullptr},
        LobbyCase{"HardWithDefeat5", 3, 3, 5, 0, true, false, "modeHard", false, 0, false, nullptr},
        LobbyCase{"HardTwoBeaten", 3, 3, 8, 0, true, false, "modeHard", false, 2, false, nullptr},
        LobbyCase{"HardOnceEndlessIsOpen", 4, 3, 9, 3, true, true, "modeHard", false, 3, false,
                  nullptr},
        LobbyCase{"EndlessBest", 4, 4, 9, 7, true, false, "modeEndless", false, 0, false,
                  "7 Round"},
        LobbyCase{"EndlessBrowsedBeforeItOpens", 3, 4, 9, 0, true, false, "modeEndless", false, 0,
                  false, "0 Round"}),
    testsupport::CaseName{});

TEST(Lobby, TheArrowsRedrawTheLobbyMode) {
    GameRun run;
    // Four beaten is one into Normal: one star there, all three on Easy, none on Hard.
    run.Run("set UnlockedMode 2\nset DefeatLevel 4");
    run.ToLobby();
    EXPECT_TRUE(run.object("modeMedium").activeSelf());
    EXPECT_TRUE(run.object("lobbyStars0").activeSelf());
    EXPECT_FALSE(run.object("lobbyStars1").activeSelf());
    run.Run("press lobbyBtnPrev");
    EXPECT_TRUE(run.object("modeEasy").activeSelf());
    EXPECT_TRUE(run.object("lobbyStars2").activeSelf());
    EXPECT_FALSE(run.object("lobbyBtnPrev").activeSelf());
    run.Run("press lobbyBtnNext\npress lobbyBtnNext");
    EXPECT_TRUE(run.object("modeHard").activeSelf());
    EXPECT_TRUE(run.object("modeHard/Disabled").activeSelf());
    EXPECT_FALSE(run.object("lobbyStars0").activeSelf());
    // Drops earlier output, so the exact comparison below sees only the refused press.
    run.TakeLines();
    run.Run("press lobbyBtnNext");  // hidden until Endless opens
    EXPECT_EQ(run.TakeLines(), std::vector<std::string>{"LOG WARNING not pressable: lobbyBtnNext"});
}

TEST(Lobby, TheStartButtonPulsesFromTheBeginningOnEveryRedraw) {
    GameRun run;
    run.Run("set UnlockedMode 2");
    run.ToLobby();
    run.Run("seconds 0.5");
    const engine::Animator& pulse = *run.object("lobbyBtnStart").GetComponent<engine::Animator>();
    // The pulse must be well under way first, or the low time after the press would prove no
    // restart.
    ASSERT_GT(pulse.normalizedTime(), 0.3f);
    run.Run("press lobbyBtnPrev\nframes 1");
    EXPECT_TRUE(pulse.IsInState("Show"));
    EXPECT_LT(pulse.normalizedTime(), 0.05f);
}

TEST(Lobby, APendingUnlockAndEndingAreShownOnceByTheNextRedraw) {
    GameRun run;
    run.Run("set UnlockedMode 4");
    run.ToLobby();
    // Raised only after arrival, since entering the lobby redraws it and would use the flags up.
    run.core().isTimeToShowUnlock = true;
    run.core().isTimeToShowEnding = true;
    run.core().RefreshLobbyStartButton();
    EXPECT_FALSE(run.core().isTimeToShowUnlock);
    EXPECT_FALSE(run.core().isTimeToShowEnding);
}

TEST(Lobby, WinningTheLastEasyRoundLeavesTheUnlockForTheLobby) {
    GameRun run;
    run.Run("set UnlockedMode 1\nset DefeatLevel 2");
    run.ToLobby();
    run.core().round = 3;  // straight to the third opponent
    run.Run("call ButtonStartGame\nuntil Playing 10");
    // Stops here unless the third opponent came up, as only that win completes Easy.
    ASSERT_EQ(run.core()._enemy.Id, 3);
    run.EndRound(game::ResultState::Win);
    EXPECT_TRUE(run.core().isTimeToShowUnlock);
    run.Run("press ButtonProceedRound\nuntil InLobby 5");
    EXPECT_FALSE(run.core().isTimeToShowUnlock);
    EXPECT_TRUE(run.object("modeMedium").activeSelf());
    EXPECT_FALSE(run.object("modeMedium/Disabled").activeSelf());
    // The win makes the count 3, so Normal starts at 3 - 3 = 0 stars while Easy has all three.
    EXPECT_FALSE(run.object("lobbyStars0").activeSelf());
    // Once the curtain is open and the novice letter is put away.
    run.Run("seconds 0.5\npress letterBtnOK\npress lobbyBtnPrev");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(run.object("lobbyStars" + std::to_string(i)).activeSelf()) << i;
    }
}

// A locked mode's start button looks dimmed before anyone presses it.
TEST(Lobby, TheStartButtonDimsWhileTheShownModeIsLocked) {
    GameRun run;
    run.Run("set UnlockedMode 1\nset DefeatLevel 1");
    run.ToLobby();
    run.Run("seconds 0.5");
    const auto& start = *run.object("lobbyBtnStart").GetComponent<engine::Image>();
    EXPECT_EQ(start.sprite.str(), "button_big");
    run.Run("press lobbyBtnNext\nframes 1");
    // activeInHierarchy also needs the Normal panel itself to be showing.
    EXPECT_TRUE(run.object("modeMedium/Disabled").activeInHierarchy());
    EXPECT_EQ(start.sprite.str(), "button_big_dim");
    // Going back to an open mode must restore the plain sprite.
    run.Run("press lobbyBtnPrev\nframes 1");
    EXPECT_EQ(start.sprite.str(), "button_big");
}

}  // namespace
}  // namespace gametest
