// The score of a won round, the high score, and the live tap counter of the battle HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "GameRun.h"
#include "support/CaseName.h"

namespace gametest {
namespace {

using game::GameState;
using game::ResultState;

// A round of `mode` (as the lobby opens it: the highest mode reached) and `round`, under way.
void StartRound(GameRun& run, int mode, int round) {
    run.Run("set UnlockedMode " + std::to_string(mode));
    run.ToLobby();
    run.core().round = round;
    run.Run("press lobbyBtnStart\nuntil Playing 10");
}

// The round won with these counters, entered as the duel step enters it.
void WinWith(GameRun& run, int taps, float seconds, int cancels = 0, int strikes = 0) {
    game::GameCore& core = run.core();
    core.hpmCount = taps;
    core.gameTime = seconds;
    core.pnchCnclScore = cancels;
    core.strikeScore = strikes;
    core.resultState = ResultState::Win;
    core.SetGameState(GameState::Result);
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool Shown(const engine::Text* text) {
    return text->gameObject().activeInHierarchy();
}

struct ScoreCase {
    const char* name;
    int mode;
    int round;
    int taps;
    float seconds;
    int cancels;
    int strikes;
    int tapScore;
    int cancelScore;
    int strikeScore;
    const char* bonus;
    int total;
};

void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.name;
}

class WonRound : public testing::TestWithParam<ScoreCase> {};

TEST_P(WonRound, ScoresTapsCancelsAndTheLevelBonus) {
    const ScoreCase& c = GetParam();
    GameRun run;
    StartRound(run, c.mode, c.round);
    WinWith(run, c.taps, c.seconds, c.cancels, c.strikes);
    run.Run("seconds 3");  // every row in and counted up
    const game::GameCore& core = run.core();
    EXPECT_EQ(core.hpmScore, c.tapScore);
    EXPECT_EQ(core.pnchCnclScore, c.cancelScore);
    EXPECT_EQ(core.strikeScore, c.strikeScore);
    EXPECT_EQ(core.hpmResultText->text(), std::to_string(c.tapScore));
    EXPECT_EQ(core.pnchCnclTxt->text(), std::to_string(c.cancelScore));
    EXPECT_EQ(core.strkTxt->text(), std::to_string(c.strikeScore));
    EXPECT_EQ(core.scoreLevelBonus->text(), c.bonus);
    EXPECT_EQ(core.scoreTotalTxt->text(), std::to_string(c.total));
    EXPECT_TRUE(core.score->activeInHierarchy());
    EXPECT_TRUE(Shown(core.scoreTotalTxt));
    // A fresh store's high score is 0, so any positive total beats it.
    EXPECT_EQ(run.SavedOnDisk(game::keys::HighScore), c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, WonRound,
    testing::Values(
        // Normal round 2: 180 taps in 25.3 s, 4 fists cancelled, 1 strike.
        ScoreCase{"WorkedExample", 2, 2, 180, 25.3f, 4, 1, 7114, 2000, 1000, "x2.2", 20050},
        // The strike is shown, but the total is the same without it.
        ScoreCase{"StrikesLeaveTheTotalAlone", 2, 2, 180, 25.3f, 4, 0, 7114, 2000, 0, "x2.2",
                  20050},
        ScoreCase{"EasyFirstRound", 1, 1, 150, 20, 0, 0, 7500, 0, 0, "x1.1", 8250},
        ScoreCase{"NoTapsScoreNothing", 1, 2, 0, 10, 0, 0, 0, 0, 0, "x1.2", 0},
        // In single precision 2.1 x 1500 falls just short of 3150.
        ScoreCase{"CancelsOnly", 2, 1, 0, 10, 3, 0, 0, 1500, 0, "x2.1", 3149},
        ScoreCase{"NormalLastRound", 2, 3, 100, 20, 0, 0, 5000, 0, 0, "x2.3", 11500},
        ScoreCase{"HardFirstRound", 3, 1, 90, 12.5f, 1, 3, 7200, 500, 3000, "x3.1", 23870},
        ScoreCase{"HardLastRound", 3, 3, 200, 28, 2, 2, 7142, 1000, 2000, "x3.3", 26868},
        ScoreCase{"EndlessRoundTenIsExactlyFive", 4, 10, 240, 30, 5, 0, 8000, 2500, 0, "x5", 52500},
        ScoreCase{"EndlessRoundTwelve", 4, 12, 100, 20, 0, 0, 5000, 0, 0, "x5.2", 26000},
        ScoreCase{"EndlessRoundTwentyFive", 4, 25, 100, 20, 0, 0, 5000, 0, 0, "x6.5", 32500}),
    testsupport::CaseName{});

// Totals beyond the int range stick to its top instead of wrapping through an undefined
// conversion.
constexpr int kLargest = 2147483647;

struct Overflow {
    const char* name;
    int round;  // set between the start and the win (0: left as it is)
    int mode;
    int taps;
    float seconds;
    int cancels;
    int tapScore;
};

void PrintTo(const Overflow& c, std::ostream* out) {
    *out << c.name;
}

class ScoreOverflow : public testing::TestWithParam<Overflow> {};

TEST_P(ScoreOverflow, TheTotalStopsAtTheLargestInt) {
    const Overflow& c = GetParam();
    GameRun run;
    StartRound(run, c.mode, 1);
    if (c.round != 0) {
        run.core().round = c.round;
    }
    WinWith(run, c.taps, c.seconds, c.cancels);
    run.Run("seconds 3");
    const game::GameCore& core = run.core();
    EXPECT_EQ(core.hpmScore, c.tapScore);
    EXPECT_EQ(core.scoreTotalTxt->text(), std::to_string(kLargest));
    EXPECT_EQ(run.SavedOnDisk(game::keys::HighScore), kLargest);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ScoreOverflow,
    // A round number no one reaches (a stored mode out of range is mended before it counts).
    testing::Values(Overflow{"RoundBeyondReach", 2000000000, 1, 150, 20, 0, 7500},
                    // A thousand taps in a microsecond: the tap score itself is out of range, and
                    // the cancels on top of it must not wrap either.
                    Overflow{"RoundOfNoTime", 0, 2, 1000, 1e-6f, 3, kLargest}),
    testsupport::CaseName{});

// The modes without fists show the tap rate, the bonus and the total; the others add the cancel
// and strike rows.
struct PanelCase {
    const char* name;
    int mode;
    const char* tamper;
    const char* state;
    bool fistRows;
};

void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << c.name;
}

class ScorePanelLayout : public testing::TestWithParam<PanelCase> {};

TEST_P(ScorePanelLayout, ShowsItsRowsAfterASecond) {
    const PanelCase& c = GetParam();
    GameRun run;
    StartRound(run, c.mode, 1);
    if (*c.tamper != '\0') {
        run.Run(c.tamper);
    }
    WinWith(run, 120, 15);
    const game::GameCore& core = run.core();
    EXPECT_TRUE(core.score->activeSelf());
    run.Run("seconds 0.9");
    EXPECT_TRUE(core.scoreAnim->IsInState("Hide"));
    EXPECT_FALSE(Shown(core.hpmResultText));
    run.Run("seconds 2");
    EXPECT_TRUE(core.scoreAnim->IsInState(c.state));
    EXPECT_TRUE(Shown(core.hpmResultText));
    EXPECT_TRUE(Shown(core.scoreLevelBonus));
    EXPECT_TRUE(Shown(core.scoreTotalTxt));
    EXPECT_EQ(Shown(core.pnchCnclTxt), c.fistRows);
    EXPECT_EQ(Shown(core.strkTxt), c.fistRows);
    // A ding as each row lands.
    int dings = 0;
    for (const std::string& line : run.TakeLines()) {
        dings += line.starts_with("SOUND ShowScore ") ? 1 : 0;
    }
    EXPECT_EQ(dings, c.fistRows ? 5 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ScorePanelLayout,
    testing::Values(PanelCase{"Easy", 1, "", "Show1", false},
                    // A round never starts in Begin, but a store set back mid-round says so.
                    PanelCase{"Begin", 1, "set CurrentMode 0", "Show1", false},
                    PanelCase{"Normal", 2, "", "Show2", true},
                    PanelCase{"Hard", 3, "", "Show2", true},
                    PanelCase{"Endless", 4, "", "Show2", true}),
    testsupport::CaseName{});

// 150 taps in 20 s of Easy round 1 make 8250, against the high score stored before.
struct HighScoreCase {
    const char* name;
    int stored;
    bool beaten;
};

void PrintTo(const HighScoreCase& c, std::ostream* out) {
    *out << c.name;
}

class HighScore : public testing::TestWithParam<HighScoreCase> {};

TEST_P(HighScore, IsKeptOnlyWhenBeaten) {
    const HighScoreCase& c = GetParam();
    GameRun run;
    run.Run("set HighScore " + std::to_string(c.stored));
    StartRound(run, 1, 1);
    run.TakeLines();
    WinWith(run, 150, 20);
    const game::GameCore& core = run.core();
    const engine::GameObject* burst = core.scoreEffectAnim->gameObject().Find("Burst");
    ASSERT_NE(burst, nullptr);
    run.Run("seconds 1.9");
    EXPECT_TRUE(core.scoreEffectAnim->IsInState("Hide"));
    EXPECT_FALSE(burst->activeInHierarchy());
    run.Run("seconds 0.6");
    EXPECT_EQ(core.scoreEffectAnim->IsInState("Show"), c.beaten);
    EXPECT_EQ(burst->activeInHierarchy(), c.beaten);
    EXPECT_EQ(burst->Find("Label") != nullptr && burst->Find("Label")->activeInHierarchy(),
              c.beaten);
    const int expected = c.beaten ? 8250 : c.stored;
    EXPECT_EQ(run.store().GetInt(game::keys::HighScore), expected);
    EXPECT_EQ(run.SavedOnDisk(game::keys::HighScore), expected);
    EXPECT_EQ(HasLine(run.TakeLines(), "LOG INFO NEW HIGHSCORE!"), c.beaten);
}

INSTANTIATE_TEST_SUITE_P(Records, HighScore,
                         testing::Values(HighScoreCase{"Beaten", 8249, true},
                                         HighScoreCase{"Equalled", 8250, false},
                                         HighScoreCase{"Short", 9000, false}),
                         testsupport::CaseName{});

class RoundNotWon : public testing::TestWithParam<ResultState> {};

TEST_P(RoundNotWon, ShowsNoScoreAndKeepsTheCounters) {
    GameRun run;
    StartRound(run, 2, 1);
    run.Run("taps 8 1");
    run.core().pnchCnclScore = 2;
    const int taps = run.core().hpmCount;
    ASSERT_GT(taps, 0);
    run.TakeLines();
    run.EndRound(GetParam());
    run.Run("seconds 3");
    const game::GameCore& core = run.core();
    EXPECT_FALSE(core.score->activeInHierarchy());
    EXPECT_EQ(core.hpmCount, taps);
    EXPECT_EQ(core.pnchCnclScore, 2);
    EXPECT_EQ(core.hpmScore, 0);
    EXPECT_EQ(run.SavedOnDisk(game::keys::HighScore), 0);
    EXPECT_FALSE(HasLine(run.TakeLines(), "LOG INFO NEW HIGHSCORE!"));
}

INSTANTIATE_TEST_SUITE_P(Results, RoundNotWon,
                         testing::Values(ResultState::Lose, ResultState::TimeOut),
                         [](const testing::TestParamInfo<ResultState>& info) {
                             return game::ResultStateName(info.param);
                         });

TEST(TapCounter, CountsTapsAndItsGaugeDrainsInASecond) {
    GameRun run;
    run.ToPlaying();
    const game::GameCore& core = run.core();
    EXPECT_EQ(core.hpmDisplayText->text(), " ");
    EXPECT_EQ(core.hpmDisplayImage->fillAmount, 0);
    run.Run("tap 540 960");
    EXPECT_EQ(core.hpmCount, 1);
    EXPECT_EQ(core.hpmDisplayText->text(), "1");
    EXPECT_GE(core.hpmDisplayImage->fillAmount, 0.97f);
    run.Run("seconds 0.5");
    EXPECT_NEAR(core.hpmDisplayImage->fillAmount, 0.5f, 0.05f);
    run.Run("tap 540 960");
    EXPECT_EQ(core.hpmDisplayText->text(), "2");
    EXPECT_GE(core.hpmDisplayImage->fillAmount, 0.97f);  // full again on every tap
    run.Run("seconds 1.02");
    EXPECT_EQ(core.hpmDisplayImage->fillAmount, 0);
    run.Run("taps 6 2");
    EXPECT_EQ(core.hpmCount, 14);
    EXPECT_EQ(core.hpmDisplayText->text(), "14");
}

TEST(TapCounter, StandsStillWhilePaused) {
    GameRun run;
    run.ToPlaying();
    // The press on the pause button is a tap of the round too.
    run.Run("tap 540 960\npress btnPause\nseconds 2");
    ASSERT_EQ(run.core().gameState, GameState::Pausing);
    const int taps = run.core().hpmCount;
    EXPECT_GT(run.core().hpmDisplayImage->fillAmount, 0.9f);
    run.Run("tap 540 960");
    EXPECT_EQ(run.core().hpmCount, taps);
}

TEST(ScorePanel, TheNextRoundStartsClean) {
    GameRun run;
    StartRound(run, 2, 1);
    run.Run("taps 8 1");
    WinWith(run, run.core().hpmCount, 10, 3, 1);
    run.Run("seconds 2.5\npress ButtonProceedRound\nuntil Ready 5");
    const game::GameCore& core = run.core();
    EXPECT_FALSE(core.score->activeInHierarchy());
    EXPECT_EQ(core.hpmCount, 0);
    EXPECT_EQ(core.pnchCnclScore, 0);
    EXPECT_EQ(core.strikeScore, 0);
    EXPECT_EQ(core.hpmDisplayText->text(), " ");
    EXPECT_EQ(core.hpmDisplayImage->fillAmount, 0);
    // The last win's high score burst does not come back with a win that sets none.
    run.Run("until Playing 10");
    WinWith(run, 1, 10);
    run.Run("seconds 3");
    EXPECT_TRUE(core.scoreAnim->IsInState("Show2"));
    EXPECT_TRUE(core.scoreEffectAnim->IsInState("Hide"));
    EXPECT_FALSE(core.scoreEffectAnim->gameObject().Find("Burst")->activeInHierarchy());
}

TEST(ScorePanel, NumbersCountUpToTheScore) {
    GameRun run;
    StartRound(run, 1, 1);
    WinWith(run, 150, 20);
    const game::GameCore& core = run.core();
    run.Run("seconds 1.3");  // the tap row came in a moment ago
    ASSERT_TRUE(Shown(core.hpmResultText));
    const int counted = std::stoi(core.hpmResultText->text());
    EXPECT_GT(counted, 0);
    EXPECT_LT(counted, 7500);
    // Leaving mid-count shows the real number again.
    run.core().score->SetActive(false);
    EXPECT_EQ(core.hpmResultText->text(), "7500");
    run.core().score->SetActive(true);
    run.Run("seconds 3");
    EXPECT_EQ(core.hpmResultText->text(), "7500");
    EXPECT_EQ(core.scoreTotalTxt->text(), "8250");
}

TEST(ScorePanel, TheDumpCarriesTheScores) {
    GameRun run;
    StartRound(run, 2, 2);
    WinWith(run, 180, 25.3f, 4, 1);
    run.Run("seconds 3");
    run.TakeLines();
    run.Run("dump");
    const std::vector<std::string> lines = run.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    for (const char* part :
         {"\"hpmCount\":180", "\"hpmScore\":7114", "\"pnchCnclScore\":2000", "\"strikeScore\":1000",
          "\"score\":true", "\"hpmDisplay\":true", "\"hpmResultText\":\"7114\"",
          "\"pnchCnclTxt\":\"2000\"", "\"strkTxt\":\"1000\"", "\"scoreLevelBonus\":\"x2.2\"",
          "\"scoreTotalTxt\":\"20050\"", "\"hpmDisplayText\":"}) {
        EXPECT_NE(lines[0].find(part), std::string::npos) << part << " in " << lines[0];
    }
}

}  // namespace
}  // namespace gametest
