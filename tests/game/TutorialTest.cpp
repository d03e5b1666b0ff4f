// The tutorial page of the first rounds of each limited mode, on the real scene: which page a
// round shows, how it closes by itself, how it lives through the pause window, and the fists'
// band kept above it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "GameRun.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/Tutorial.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

// The band's lower edge in world units on the 1080 x 1920 screen: 10 % up from the bottom, and
// 3 units higher while a page shows.
constexpr float kBandBottom = -4;
constexpr float kRaisedBandBottom = -1;

game::Tutorial& TutorialOf(GameRun& run) {
    return *run.core().tutorial;
}

// The page on screen ("tutorial1" ... "tutorial3"), "" when the window is down; "window only"
// when the window shows without a page, which must never happen.
std::string PageOnScreen(GameRun& run) {
    if (!run.object("window").activeInHierarchy()) {
        return "";
    }
    std::string shown;
    for (const char* page : {"tutorial1", "tutorial2", "tutorial3"}) {
        if (run.object(page).activeInHierarchy()) {
            shown += page;
        }
    }
    return shown.empty() ? "window only" : shown;
}

std::string WindowState(GameRun& run) {
    return std::string(run.object("window").GetComponent<engine::Animator>()->currentStateName());
}

// The round's opponent stops pulling, so the round runs on for as long as a test looks at it.
void HoldTheRound(GameRun& run) {
    run.core()._enemy.Power = 0;
}

// The first round of `mode` with `defeatLevel` opponents beaten, under way.
void StartRound(GameRun& run, int mode, int defeatLevel) {
    run.Run("set UnlockedMode " + std::to_string(mode) + "\nset DefeatLevel " +
            std::to_string(defeatLevel));
    run.ToPlaying();
    HoldTheRound(run);
}

std::string DumpedTutorial(GameRun& run) {
    run.TakeLines();
    run.Run("dump");
    for (const std::string& line : run.TakeLines()) {
        if (const std::size_t at = line.find("\"tutorial\":{"); at != std::string::npos) {
            return line.substr(at, line.find('}', at) - at + 1);
        }
    }
    return "no tutorial in the dump";
}

struct PageCase {
    const char* name;
    int mode;
    int defeatLevel;
    const char* page;  // "" for none
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

class TutorialPage : public testing::TestWithParam<PageCase> {};

TEST_P(TutorialPage, ShowsTheModesPageUntilItsFirstOpponentIsBeaten) {
    const PageCase& c = GetParam();
    GameRun run;
    run.Run("set UnlockedMode " + std::to_string(c.mode) + "\nset DefeatLevel " +
            std::to_string(c.defeatLevel));
    run.ToLobby();
    const bool tutorialRound = c.page[0] != '\0';
    // Decided while the round is set up, shown only once it begins.
    run.Run("call ButtonStartGame\nuntil Ready 5");
    EXPECT_EQ(TutorialOf(run).isActivated, tutorialRound);
    EXPECT_EQ(PageOnScreen(run), "");
    run.Run("until Playing 5");
    EXPECT_EQ(PageOnScreen(run), c.page);
    EXPECT_EQ(DumpedTutorial(run), std::string("\"tutorial\":{\"activated\":") +
                                       (tutorialRound ? "true" : "false") + ",\"paused\":false}");
    // The fists' band keeps clear of the page.
    if (c.mode >= 2) {
        EXPECT_FLOAT_EQ(game::FistArea::instance->Bottom(),
                        tutorialRound ? kRaisedBandBottom : kBandBottom);
    }
}

INSTANTIATE_TEST_SUITE_P(ByModeAndProgress, TutorialPage,
                         testing::Values(PageCase{"FirstLaunchPlaysEasy", 0, 0, "tutorial1"},
                                         PageCase{"EasyFirstOpponentNotBeaten", 1, 0, "tutorial1"},
                                         PageCase{"EasyFirstOpponentBeaten", 1, 1, ""},
                                         PageCase{"NormalFresh", 2, 0, "tutorial2"},
                                         PageCase{"NormalAfterAllOfEasy", 2, 3, "tutorial2"},
                                         PageCase{"NormalFirstOpponentBeaten", 2, 4, ""},
                                         PageCase{"HardAfterAllOfNormal", 3, 6, "tutorial3"},
                                         PageCase{"HardFirstOpponentBeaten", 3, 7, ""},
                                         PageCase{"EndlessFresh", 4, 0, ""},
                                         PageCase{"EndlessAfterEverything", 4, 9, ""}),
                         testsupport::CaseName{});

TEST(Tutorial, ThePageStaysTenSecondsClosesAndIsGoneHalfASecondLater) {
    GameRun run;
    StartRound(run, 1, 0);
    run.Run("seconds 9.9");
    EXPECT_EQ(PageOnScreen(run), "tutorial1");
    EXPECT_EQ(WindowState(run), "Open");
    run.Run("seconds 0.2");
    EXPECT_EQ(PageOnScreen(run), "tutorial1");
    EXPECT_EQ(WindowState(run), "Close");
    run.Run("seconds 0.45");
    EXPECT_EQ(PageOnScreen(run), "");
    // The round goes on without it; the next entry into the round would decide again.
    EXPECT_EQ(run.core().gameState, game::GameState::Playing);
    EXPECT_TRUE(TutorialOf(run).isActivated);
}

TEST(Tutorial, ALostRoundShowsThePageAgainAndAWonOneEndsItForTheMode) {
    GameRun run;
    StartRound(run, 1, 0);
    run.EndRound(game::ResultState::Lose);
    EXPECT_EQ(PageOnScreen(run), "");  // the result takes it off at once
    run.Run("call ButtonRetryRound\nuntil Playing 10");
    EXPECT_EQ(PageOnScreen(run), "tutorial1");

    run.EndRound(game::ResultState::Win);
    EXPECT_EQ(run.store().GetInt("DefeatLevel"), 1);
    run.Run("call ButtonProceedRound\nuntil Playing 10");
    EXPECT_EQ(run.core().round, 2);
    EXPECT_FALSE(TutorialOf(run).isActivated);
    EXPECT_EQ(PageOnScreen(run), "");
}

struct PauseCase {
    const char* name;
    int defeatLevel;         // in Normal: 0 shows page 2, 4 shows none
    float pauseAt;           // seconds after the round began
    float pausedFor;         // seconds in the pause window
    const char* afterPause;  // the page on screen once the round goes on
};

void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << c.name;
}

class TutorialPause : public testing::TestWithParam<PauseCase> {};

TEST_P(TutorialPause, ContinuingLeavesThePageAndTheBandAsThePauseFoundThem) {
    const PauseCase& c = GetParam();
    const bool tutorialRound = c.defeatLevel < 4;
    GameRun run;
    StartRound(run, 2, c.defeatLevel);
    const float bandBottom = game::FistArea::instance->Bottom();
    run.Run("seconds " + std::to_string(c.pauseAt) + "\ncall ButtonPauseWindow");
    EXPECT_EQ(TutorialOf(run).isPaused, tutorialRound);
    // The page's time runs on behind the pause window.
    run.Run("seconds " + std::to_string(c.pausedFor) + "\ncall ButtonPauseContinue\nframes 1");
    EXPECT_EQ(run.core().gameState, game::GameState::Playing);
    EXPECT_FALSE(TutorialOf(run).isPaused);
    EXPECT_EQ(PageOnScreen(run), c.afterPause);
    EXPECT_FLOAT_EQ(game::FistArea::instance->Bottom(), bandBottom);
    // Still the first page's own ten seconds: continuing starts no new page.
    if (const float left = 10.6f - c.pauseAt - c.pausedFor; left > 0) {
        run.Run("seconds " + std::to_string(left));
    }
    EXPECT_EQ(PageOnScreen(run), "");
}

INSTANTIATE_TEST_SUITE_P(InARound, TutorialPause,
                         testing::Values(PauseCase{"ShortPauseWhileThePageShows", 0, 3, 2,
                                                   "tutorial2"},
                                         PauseCase{"ThePageClosesDuringThePause", 0, 3, 8, ""},
                                         PauseCase{"NoTutorialRound", 4, 3, 2, ""}),
                         testsupport::CaseName{});

// A round that ends before its page has closed leaves that page's timer running into the next
// round; it must not close the next round's page early.
TEST(Tutorial, ATimerLeftFromAShortRoundDoesNotCloseTheNextPage) {
    GameRun run;
    StartRound(run, 1, 0);
    run.Run("seconds 2");
    run.EndRound(game::ResultState::Lose);
    run.Run("call ButtonRetryRound\nuntil Playing 10");
    HoldTheRound(run);
    ASSERT_EQ(PageOnScreen(run), "tutorial1");
    // Well past the end of the first page's ten and a half seconds.
    run.Run("seconds 9.8");
    EXPECT_EQ(PageOnScreen(run), "tutorial1");
    EXPECT_EQ(WindowState(run), "Open");
    run.Run("seconds 0.8");
    EXPECT_EQ(PageOnScreen(run), "");
}

// Leaving a paused tutorial round for the lobby ends its pause: the next round is a fresh one
// and shows its page.
TEST(Tutorial, QuittingFromThePauseWindowLetsTheNextRoundShowItsPage) {
    GameRun run;
    StartRound(run, 2, 0);
    run.Run("seconds 1\ncall ButtonPauseWindow\ncall ButtonPauseQuit\nuntil InLobby 5");
    EXPECT_FALSE(TutorialOf(run).isPaused);
    EXPECT_FALSE(run.object("tutorialUI").activeSelf());
    run.Run("seconds 0.5\ncall ButtonStartGame\nuntil Playing 10");
    EXPECT_EQ(PageOnScreen(run), "tutorial2");
    EXPECT_EQ(WindowState(run), "Show");
}

}  // namespace
}  // namespace gametest
