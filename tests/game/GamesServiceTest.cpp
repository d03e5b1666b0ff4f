// The games service: both components' sign-ins, the reports of achievements and scores from the
// rounds and the lobby, the service's screens over the game, and the local client's records
// across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Driver/GamesServiceRecords.h"
#include "Driver/LocalGamesService.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "GPGSIds.h"
#include "GameRun.h"
#include "Scripts/External/Achievement.h"
#include "Scripts/External/LeaderBoard.h"
#include "support/CaseName.h"
#include "support/Files.h"

namespace gametest {
namespace {

using game::Achievement;
using game::LeaderBoard;
using game::ResultState;
using Strings = std::vector<std::string>;
using Name = Achievement::Name;

// ServiceLines compares these with whole log lines, not prefixes, so a changed word or full stop
// in the game's message makes the line vanish from the results instead of giving a near match.
const std::string kSignedIn = "LOG INFO Login successful!";
const std::string kRefused = "LOG WARNING [Error] Failed to sign in with Google Play Games.";
const std::string kRepeated = "LOG WARNING Ignoring repeated call to Authenticate().";

Strings Matching(const Strings& lines, const std::string& prefix) {
    Strings out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&prefix](const std::string& line) { return line.starts_with(prefix); });
    return out;
}

// The games-service lines: what was reported and every sign-in outcome.
Strings ServiceLines(const Strings& lines) {
    // Lines of other kinds are dropped so that they can't upset a comparison, while the order
    // among the kept kinds survives; Unlock needs that to see the log line come before the report.
    // Score lines stay in, and callers interested in achievements alone filter them out.
    Strings out;
    for (const std::string& line : lines) {
        if (line.starts_with("ACHIEVEMENT ") || line.starts_with("SCORE ") ||
            line.starts_with("LOG INFO Achievement:") || line == kSignedIn || line == kRefused ||
            line == kRepeated) {
            out.push_back(line);
        }
    }
    return out;
}

std::string Reported(std::string_view id) {
    return "ACHIEVEMENT " + std::string(id);
}

// The argument is the text the game logs for the value, which is a number where the enum has no
// name: Unlocked("7") ends in "unlockAchievement:7".
std::string Unlocked(const char* name) {
    return std::string("LOG INFO Achievement:unlockAchievement:") + name;
}

// This takes the pending lines along with the dump, so a test must read the log it cares about
// first. With no dump line the result is an empty string, and the caller's search then fails
// instead of reading from an empty list.
std::string DumpLine(GameRun& run) {
    run.Run("dump");
    const Strings dumps = Matching(run.TakeLines(), "DUMP ");
    return dumps.empty() ? std::string() : dumps.back();
}

std::filesystem::path ServiceFile(GameRun& run) {
    return run.session().options().dataFolder / driver::GamesServiceRecords::kFileName;
}

// --- Sign-in ---

struct SignInCase {
    const char* name;
    bool signsIn;
    std::string outcome;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// struct. Without it a failing case would be printed as the raw bytes of the object. The other
// PrintTo functions here serve the same end.
void PrintTo(const SignInCase& c, std::ostream* out) {
    *out << c.name;
}

class SignIn : public testing::TestWithParam<SignInCase> {};

// Both components ask on their own when they first become active, and each hears its own answer
// a few frames later.
TEST_P(SignIn, BothComponentsAskAndEachLogsItsOutcome) {
    const SignInCase& c = GetParam();
    GameRun run({.gamesServiceSignsIn = c.signsIn});
    run.Run("");  // the start-up frame
    EXPECT_TRUE(Achievement::instance->Authenticating());
    EXPECT_TRUE(LeaderBoard::instance->Authenticating());
    EXPECT_FALSE(Achievement::instance->Authenticated());
    // The start-up frame counts as the first, so with N for kSignInFrames the run now stands at
    // frame N - 1, the last one without an answer. The single frame below makes it N, which pins
    // the delay exactly: an answer one frame early or late fails.
    run.Run("frames " + std::to_string(driver::LocalGamesService::kSignInFrames - 2));
    EXPECT_TRUE(ServiceLines(run.TakeLines()).empty());
    EXPECT_TRUE(Achievement::instance->Authenticating());
    run.Run("frames 1");
    EXPECT_EQ(ServiceLines(run.TakeLines()), (Strings{c.outcome, c.outcome}));
    EXPECT_FALSE(Achievement::instance->Authenticating());
    EXPECT_FALSE(LeaderBoard::instance->Authenticating());
    EXPECT_EQ(Achievement::instance->Authenticated(), c.signsIn);
    EXPECT_EQ(LeaderBoard::instance->Authenticated(), c.signsIn);
    const std::string dump = DumpLine(run);
    EXPECT_NE(dump.find(std::string("\"signedIn\":") + (c.signsIn ? "true" : "false")),
              std::string::npos)
        << dump;
    // There is no second try within the run.
    run.Run("seconds 5");
    EXPECT_TRUE(ServiceLines(run.TakeLines()).empty());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, SignIn,
                         testing::Values(SignInCase{"Success", true, kSignedIn},
                                         SignInCase{"Failure", false, kRefused}),
                         testsupport::CaseName{});

// A component that first becomes active later: only its own flag and the signed-in player
// count, so it warns once the player is in, and asks again while another request runs or after
// a refusal.
struct LateComponentCase {
    const char* name;
    bool leaderBoard;
    bool signsIn;
    int framesBefore;  // after the start-up frame
    // True when the component sends a request of its own, which adds one outcome line; false when
    // it gets the repeated-call warning instead and no outcome.
    bool asks;
};

void PrintTo(const LateComponentCase& c, std::ostream* out) {
    *out << c.name;
}

class LateComponent : public testing::TestWithParam<LateComponentCase> {};

TEST_P(LateComponent, AsksOnlyWhenNeitherItNorThePlayerIsSignedIn) {
    const LateComponentCase& c = GetParam();
    GameRun run({.gamesServiceSignsIn = c.signsIn});
    run.Run("frames " + std::to_string(c.framesBefore));
    // Read before the late component is added. If the two start-up components are still waiting
    // here, their answers arrive later and land among the lines counted at the end, so the
    // expected count has to allow for them.
    const bool earlyStillAsking = Achievement::instance->Authenticating();
    run.TakeLines();
    engine::World& world = run.world();
    engine::GameObject& late = world.root().AddChild("Late");
    auto asking = [&] {
        return c.leaderBoard ? late.GetComponent<LeaderBoard>()->Authenticating()
                             : late.GetComponent<Achievement>()->Authenticating();
    };
    if (c.leaderBoard) {
        world.AddComponent<LeaderBoard>(late);
    } else {
        world.AddComponent<Achievement>(late);
    }
    run.Run("frames 1");
    EXPECT_EQ(asking(), c.asks);
    run.Run("frames " + std::to_string(driver::LocalGamesService::kSignInFrames));
    EXPECT_FALSE(asking());
    const Strings lines = ServiceLines(run.TakeLines());
    const std::string& outcome = c.signsIn ? kSignedIn : kRefused;
    // While the first sign-in is running, 2 early answers and 1 late one give 3 success lines and
    // no warning. After it, there are 0 + 0 outcomes and 1 warning. After a refusal, the late
    // request alone gives 1 refusal line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), outcome),
              (earlyStillAsking ? 2 : 0) + (c.asks ? 1 : 0));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kRepeated), c.asks ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LateComponent,
    testing::Values(LateComponentCase{"AchievementAfterSignIn", false, true, 10, false},
                    LateComponentCase{"LeaderBoardAfterSignIn", true, true, 10, false},
                    LateComponentCase{"AchievementWhileSigningIn", false, true, 1, true},
                    LateComponentCase{"LeaderBoardWhileSigningIn", true, true, 1, true},
                    LateComponentCase{"AchievementAfterRefusal", false, false, 10, true},
                    LateComponentCase{"LeaderBoardAfterRefusal", true, false, 10, true}),
    testsupport::CaseName{});

// --- Reports ---

struct UnlockCase {
    const char* name;
    // Kept apart from the case name because GoogleTest allows only letters, digits and underscores
    // in the names of parameterised cases, which rules out "-1".
    const char* logged;
    Name value;
    std::string_view id;  // empty: nothing reported
};

void PrintTo(const UnlockCase& c, std::ostream* out) {
    *out << c.name;
}

class Unlock : public testing::TestWithParam<UnlockCase> {};

// The line first, then the report of the build's identifier; with nobody signed in the report
// still goes out.
TEST_P(Unlock, LogsTheNameThenReportsItsIdentifier) {
    const UnlockCase& c = GetParam();
    for (const bool signsIn : {true, false}) {
        SCOPED_TRACE(signsIn ? "signed in" : "not signed in");
        GameRun run({.gamesServiceSignsIn = signsIn});
        run.ToLobby();
        // The sign-in outcomes from the start are in this log too and would spoil the exact
        // comparison below, so they are thrown away before the unlock.
        run.TakeLines();
        Achievement::instance->UnlockAchievement(c.value);
        // The log line is expected even for 7 and -1, which lie outside the seven names; having no
        // identifier, they add no report and the list stays at one entry.
        Strings expected{Unlocked(c.logged)};
        if (!c.id.empty()) {
            expected.push_back(Reported(c.id));
        }
        EXPECT_EQ(ServiceLines(run.TakeLines()), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, Unlock,
    testing::Values(
        UnlockCase{"WinNovice", "WinNovice", Name::WinNovice, GPGSIds::achievement_novice},
        UnlockCase{"WinExpert", "WinExpert", Name::WinExpert, GPGSIds::achievement_expert},
        UnlockCase{"WinMaster", "WinMaster", Name::WinMaster, GPGSIds::achievement_master},
        UnlockCase{"Limitless3r", "Limitless3r", Name::Limitless3r,
                   GPGSIds::achievement_break_the_limits},
        UnlockCase{"Limitless6r", "Limitless6r", Name::Limitless6r,
                   GPGSIds::achievement_break_more_limits},
        UnlockCase{"Limitless9r", "Limitless9r", Name::Limitless9r,
                   GPGSIds::achievement_you_are_a_machine},
        UnlockCase{"Limitless15r", "Limitless15r", Name::Limitless15r,
                   GPGSIds::achievement_transcendental_power_proved},
        UnlockCase{"PastTheLast", "7", static_cast<Name>(7), {}},
        UnlockCase{"Negative", "-1", static_cast<Name>(-1), {}}),
    testsupport::CaseName{});

// An Endless run from round 1, every round won, against the best record saved before.
struct EndlessCase {
    const char* name;
    int savedBest;
    int rounds;
    Strings reports;
};

void PrintTo(const EndlessCase& c, std::ostream* out) {
    *out << c.name;
}

class EndlessRecord : public testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessRecord, ReportsOnlyANewRecordOfThreeSixNineOrFifteen) {
    const EndlessCase& c = GetParam();
    GameRun run;
    // Both values are stored before the game is taken into play. Mode 4 makes the run an Endless
    // one, and the saved record is what the wins are measured against.
    run.Run("set UnlockedMode 4\nset EndlessBestRecord " + std::to_string(c.savedBest));
    run.ToPlaying();
    run.TakeLines();
    // The button is pressed between rounds and not after the last win, so a case of 3 rounds means
    // 3 wins and 2 presses, and the run stops on the result it is about.
    for (int round = 1; round <= c.rounds; ++round) {
        run.EndRound(ResultState::Win);
        if (round < c.rounds) {
            run.Run("press ButtonProceedRound\nuntil Playing 10");
        }
    }
    Strings reports;
    // Each win also uploads a score, so score lines are left out here and the list holds the
    // achievement traffic alone.
    for (const std::string& line : ServiceLines(run.TakeLines())) {
        if (!line.starts_with("SCORE ")) {
            reports.push_back(line);
        }
    }
    EXPECT_EQ(reports, c.reports);
}

const std::string kThree = Reported(GPGSIds::achievement_break_the_limits);
const std::string kSix = Reported(GPGSIds::achievement_break_more_limits);
const std::string kNine = Reported(GPGSIds::achievement_you_are_a_machine);
const std::string kFifteen = Reported(GPGSIds::achievement_transcendental_power_proved);

// A report needs both a milestone and a count above the saved record. From a best of 4, the third
// win is below it and stays silent, while the sixth beats it and is a milestone. At a best of 15,
// the sixteenth win is a new record but no milestone. Starting from 0, seven wins pass 3 and 6 and
// so report twice.
INSTANTIATE_TEST_SUITE_P(
    Runs, EndlessRecord,
    testing::Values(
        EndlessCase{"FirstRunToThree", 0, 3, {Unlocked("Limitless3r"), kThree}},
        EndlessCase{"BestOfFourBeatenAtSix", 4, 6, {Unlocked("Limitless6r"), kSix}},
        EndlessCase{"ThreeBelowABestOfFive", 5, 3, {}}, EndlessCase{"ThreeEqualsTheBest", 3, 3, {}},
        EndlessCase{"FirstRunToSeven",
                    0,
                    7,
                    {Unlocked("Limitless3r"), kThree, Unlocked("Limitless6r"), kSix}},
        EndlessCase{"BestOfEightBeatenAtNine", 8, 9, {Unlocked("Limitless9r"), kNine}},
        EndlessCase{"BestOfFourteenBeatenAtFifteen", 14, 15, {Unlocked("Limitless15r"), kFifteen}},
        EndlessCase{"BestOfFifteenBeatenAtSixteen", 15, 16, {}}),
    testsupport::CaseName{});

// The lobby after the win that opened a mode, or beat the champion, reports its achievement.
struct ClearCase {
    const char* name;
    int unlockedBefore;
    int modesDown;  // presses of the previous-mode arrow
    Strings reports;
};

void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << c.name;
}

class ClearReport : public testing::TestWithParam<ClearCase> {};

TEST_P(ClearReport, TheLobbyReportsWhatTheLastWinEarned) {
    const ClearCase& c = GetParam();
    GameRun run;
    run.Run("set UnlockedMode " + std::to_string(c.unlockedBefore));
    run.ToLobby();
    // The lobby opens on the highest unlocked mode, so no press plays the newest one. With
    // UnlockedMode 2, one press goes from Normal back to Easy; with 4, from Endless to Hard, and
    // those are the replays that earn nothing.
    for (int i = 0; i < c.modesDown; ++i) {
        run.Run("press lobbyBtnPrev");
    }
    // Written straight into the core so that a single win finishes the mode, with no need to play
    // the earlier rounds. The start button then begins at this round.
    run.core().round = 3;
    run.Run("press lobbyBtnStart\nuntil Playing 10");
    run.EndRound(ResultState::Win);
    // Taking the log here does two jobs. It shows that the win itself sent no achievement, and it
    // clears away the start-up sign-in lines, which the second loop would let through because it
    // drops score lines alone.
    Strings beforeLobby;
    for (const std::string& line : ServiceLines(run.TakeLines())) {
        if (line.starts_with("ACHIEVEMENT ")) {
            beforeLobby.push_back(line);
        }
    }
    EXPECT_TRUE(beforeLobby.empty());
    run.Run("press ButtonQuitRound\nuntil InLobby 5");
    Strings reports;
    for (const std::string& line : ServiceLines(run.TakeLines())) {
        if (!line.starts_with("SCORE ")) {
            reports.push_back(line);
        }
    }
    EXPECT_EQ(reports, c.reports);
}

INSTANTIATE_TEST_SUITE_P(
    Clears, ClearReport,
    testing::Values(ClearCase{"EasyOpensNormal",
                              0,
                              0,
                              {Unlocked("WinNovice"), Reported(GPGSIds::achievement_novice)}},
                    ClearCase{"NormalOpensHard",
                              2,
                              0,
                              {Unlocked("WinExpert"), Reported(GPGSIds::achievement_expert)}},
                    ClearCase{"HardBeatsTheChampion",
                              3,
                              0,
                              {Unlocked("WinMaster"), Reported(GPGSIds::achievement_master)}},
                    ClearCase{"EasyAgain", 2, 1, {}}, ClearCase{"HardAgain", 4, 1, {}}),
    testsupport::CaseName{});

// 150 taps in 20 s of Easy round 1 make 8250: uploaded on every win against any high score.
struct UploadCase {
    const char* name;
    int storedHighScore;
    bool signsIn;
    const char* firstPlace;  // on the service's board afterwards
};

void PrintTo(const UploadCase& c, std::ostream* out) {
    *out << c.name;
}

class Upload : public testing::TestWithParam<UploadCase> {};

TEST_P(Upload, EveryWonRoundIsUploaded) {
    const UploadCase& c = GetParam();
    GameRun run({.gamesServiceSignsIn = c.signsIn});
    run.Run("set HighScore " + std::to_string(c.storedHighScore) + "\nset UnlockedMode 1");
    run.ToLobby();
    run.Run("press lobbyBtnStart\nuntil Playing 10");
    run.TakeLines();
    game::GameCore& core = run.core();
    // The count, the time and the result must be in the core before the state changes, because
    // entering Result is what works out and uploads the score. The lines are taken with no frame
    // run in between, so the upload has to happen inside the SetGameState call.
    core.hpmCount = 150;
    core.gameTime = 20;
    core.resultState = ResultState::Win;
    core.SetGameState(game::GameState::Result);
    const Strings lines = run.TakeLines();
    EXPECT_EQ(Matching(lines, "SCORE "), Strings{"SCORE 8250"});
    // The client drops it, and says so in its debug log (which the leaderboard turned on).
    EXPECT_EQ(Matching(lines, "LOG INFO GamesService:"),
              c.signsIn ? Strings{}
                        : Strings{"LOG INFO GamesService: not signed in; dropped the call for " +
                                  std::string(GPGSIds::leaderboard_high_score)});
    // The service keeps what it took, whatever the game's own high score.
    EXPECT_EQ(std::filesystem::exists(ServiceFile(run)), c.signsIn);
    run.Run("seconds 3\npress ButtonQuitRound\nuntil InLobby 5\ncall ShowBoard");
    EXPECT_EQ(run.object("leaderboardOverlay").activeInHierarchy(), c.signsIn);
    // Find reaches labels below a closed overlay, so the case without a sign-in can still read "-"
    // from the first place.
    const engine::GameObject* first =
        run.object("leaderboardOverlay").Find("Board/Place1/PlaceScore");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<engine::Text>()->text(), c.firstPlace);
}

// 8249 is one point short of 8250, so the win sets a new high score; 9000 is not beaten, yet the
// board shows 8250, which proves that it lists the uploads and not the game's own record.
INSTANTIATE_TEST_SUITE_P(HighScores, Upload,
                         testing::Values(UploadCase{"NewHighScore", 8249, true, "8250"},
                                         UploadCase{"BelowTheHighScore", 9000, true, "8250"},
                                         UploadCase{"NotSignedIn", 9000, false, "-"}),
                         testsupport::CaseName{});

// The parameterised tests above register as HighScores/Upload, so this plain test can use the name
// Upload without sharing their fixture. Two rounds are played in one run to cover both ways of not
// winning, and the log is read once for the pair.
TEST(Upload, ALostRoundUploadsNothing) {
    GameRun run;
    run.ToPlaying();
    run.TakeLines();
    run.EndRound(ResultState::Lose);
    run.Run("press ButtonRetryRound\nuntil Playing 10");
    run.EndRound(ResultState::TimeOut);
    EXPECT_TRUE(Matching(run.TakeLines(), "SCORE ").empty());
}

// --- The service's screens ---

struct ScreenCase {
    const char* name;
    const char* handler;
    bool signsIn;
    const char* shown;  // the overlay that opens, or nothing
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class ServiceScreen : public testing::TestWithParam<ScreenCase> {};

// Without a signed-in player neither screen opens (the achievements open the expert letter
// instead, whatever the progress); the calls themselves make no sound and no log line.
TEST_P(ServiceScreen, OpensOnlyForASignedInPlayer) {
    const ScreenCase& c = GetParam();
    GameRun run({.gamesServiceSignsIn = c.signsIn});
    run.Run("set UnlockedMode 3");
    run.ToLobby();
    run.TakeLines();
    run.Run(std::string("call ") + c.handler + "\nframes 2");
    // The whole log is checked here, not a filtered part, and before the loop, since DumpLine
    // writes a line of its own and takes whatever is pending.
    EXPECT_TRUE(run.TakeLines().empty());
    for (const char* overlay : {"achievementsOverlay", "leaderboardOverlay"}) {
        SCOPED_TRACE(overlay);
        // The null test has to come first, because building a std::string from a null pointer is
        // undefined.
        const bool shown = c.shown != nullptr && std::string(c.shown) == overlay;
        EXPECT_EQ(run.object(overlay).activeInHierarchy(), shown);
        EXPECT_NE(
            DumpLine(run).find("\"" + std::string(overlay) + "\":" + (shown ? "true" : "false")),
            std::string::npos);
    }
    const bool letter = !c.signsIn && std::string(c.handler) == "ShowAchievementsUI";
    EXPECT_EQ(run.core().letterDlg->activeInHierarchy(), letter);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ServiceScreen,
    testing::Values(ScreenCase{"AchievementsSignedIn", "ShowAchievementsUI", true,
                               "achievementsOverlay"},
                    ScreenCase{"AchievementsNotSignedIn", "ShowAchievementsUI", false, nullptr},
                    ScreenCase{"LeaderboardSignedIn", "ShowBoard", true, "leaderboardOverlay"},
                    ScreenCase{"LeaderboardNotSignedIn", "ShowBoard", false, nullptr}),
    testsupport::CaseName{});

TEST(ServiceScreen, StillSigningInCountsAsNotSignedIn) {
    GameRun run;
    run.Run("");
    // If the sign-in had already finished, the checks below would say nothing about the waiting
    // state, so the test stops here in that case.
    ASSERT_TRUE(Achievement::instance->Authenticating());
    run.Run("call ShowAchievementsUI\ncall ShowBoard\nframes 1");
    EXPECT_FALSE(run.object("achievementsOverlay").activeInHierarchy());
    EXPECT_FALSE(run.object("leaderboardOverlay").activeInHierarchy());
}

// Whatever closes a screen goes no further: the back key does not arm the lobby's quit, and a
// tap does not press the button beneath.
struct CloseCase {
    const char* name;
    driver::InputKind input;
    const char* command;
};

void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class CloseScreen : public testing::TestWithParam<CloseCase> {};

TEST_P(CloseScreen, ClosesAndTheGameBeneathNeverSeesIt) {
    const CloseCase& c = GetParam();
    GameRun run({.input = c.input});
    run.ToLobby();
    for (const char* handler : {"ShowAchievementsUI", "ShowBoard"}) {
        SCOPED_TRACE(handler);
        run.Run(std::string("call ") + handler + "\nframes 1");
        run.TakeLines();
        std::string command = c.command;
        if (command != "back") {
            // Where the start button is, under the screen: a press there meets the screen.
            float x = 0;
            float y = 0;
            // ScreenCentre fills in x and y. The casts below drop the fraction, so a centre of
            // 540.7, 300.2 sends "tap 540 300".
            run.object("lobbyBtnStart").GetComponent<engine::Button>()->ScreenCentre(x, y);
            command += " " + std::to_string(static_cast<int>(x)) + " " +
                       std::to_string(static_cast<int>(y));
        }
        run.Run(command + "\nframes 1");
        EXPECT_FALSE(run.object("achievementsOverlay").activeInHierarchy());
        EXPECT_FALSE(run.object("leaderboardOverlay").activeInHierarchy());
        // These two checks cover the ways the input could leak: a back key reaching the lobby sets
        // isFirstBackButton, and a press reaching the start button leaves InLobby.
        EXPECT_FALSE(run.core().isFirstBackButton);
        EXPECT_EQ(run.core().gameState, game::GameState::InLobby);
        EXPECT_TRUE(run.TakeLines().empty());
    }
    // Shut, the back key is the game's again.
    run.Run("back\nframes 1");
    // This also gives the flag checks above their meaning: the same key does set it once no screen
    // is in the way.
    EXPECT_TRUE(run.core().isFirstBackButton);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CloseScreen,
    testing::Values(CloseCase{"BackKey", driver::InputKind::Touch, "back"},
                    CloseCase{"TapOnTheStartButton", driver::InputKind::Touch, "tap"},
                    CloseCase{"ClickOnTheStartButton", driver::InputKind::Mouse, "click"}),
    testsupport::CaseName{});

// --- The local client's records ---

const engine::Text& Label(GameRun& run, const std::string& path) {
    const engine::GameObject* object = run.object("achievementsOverlay").Find(path);
    if (object == nullptr) {
        object = run.object("leaderboardOverlay").Find(path);
    }
    EXPECT_NE(object, nullptr) << path;
    return *object->GetComponent<engine::Text>();
}

// Rows count from 0, while the leaderboard's places count from 1.
std::string MedalOf(GameRun& run, int row) {
    const engine::GameObject* medal =
        run.object("achievementsOverlay").Find("Board/Row" + std::to_string(row) + "/Medal");
    return medal->GetComponent<engine::Image>()->sprite.str();
}

TEST(LocalRecords, EarnedAchievementsAndScoresSurviveARestart) {
    GameRun run;
    run.ToLobby();
    Achievement::instance->UnlockAchievement(Name::WinExpert);
    Achievement::instance->UnlockAchievement(Name::Limitless6r);
    // The scores are sent out of order so that the board has to sort them: 5100, 7300, 6200 come
    // back as 7300, 6200, 5100, and the fourth place stays "-".
    LeaderBoard::instance->UploadScore(5100);
    LeaderBoard::instance->UploadScore(7300);
    LeaderBoard::instance->UploadScore(6200);
    // Nothing is saved by hand before this, so the reports above must have reached the file by
    // themselves.
    run.Restart();
    run.ToLobby();
    run.Run("call ShowAchievementsUI");
    EXPECT_EQ(Label(run, "Board/EarnedCount").text(), "2/7");
    // Rows 1 and 4 are the two unlocked above, WinExpert and Limitless6r; rows 0 and 6 were not
    // earned and must stay locked.
    const Strings medals = {MedalOf(run, 0), MedalOf(run, 1), MedalOf(run, 4), MedalOf(run, 6)};
    EXPECT_EQ(medals, (Strings{"medal_locked", "medal_silver", "medal_limitless", "medal_locked"}));
    EXPECT_EQ(Label(run, "Board/Row1/EarnedDay").text().size(), 10u);  // 2024-06-11
    EXPECT_TRUE(Label(run, "Board/Row0/EarnedDay").text().empty());
    EXPECT_TRUE(run.object("achievementsOverlay").Find("Board/Row4/RoundMark")->activeSelf());
    EXPECT_FALSE(run.object("achievementsOverlay").Find("Board/Row3/RoundMark")->activeSelf());
    run.Run("back\nframes 1\ncall ShowBoard");
    const Strings places = {
        Label(run, "Board/Place1/PlaceScore").text(), Label(run, "Board/Place2/PlaceScore").text(),
        Label(run, "Board/Place3/PlaceScore").text(), Label(run, "Board/Place4/PlaceScore").text()};
    EXPECT_EQ(places, (Strings{"7300", "6200", "5100", "-"}));
    EXPECT_TRUE(Label(run, "Board/Place4/PlaceDay").text().empty());
}

// What a start makes of the file it finds.
struct FileCase {
    const char* name;
    std::string content;
    std::string log;     // the start's one line about it, or nothing
    const char* earned;  // "n/7" on the achievements screen
    bool keptAside;      // moved to games-service.txt.corrupt-1
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordsFile : public testing::TestWithParam<FileCase> {};

TEST_P(RecordsFile, AStartReadsWhatItCanAndKeepsTheRestAside) {
    const FileCase& c = GetParam();
    GameRun run;
    testsupport::WriteFile(ServiceFile(run), c.content);
    run.Restart();
    run.ToLobby();
    Strings problems;
    for (const std::string& line : run.TakeLines()) {
        // Warnings count only when they name the records file, but an error of whatever origin
        // counts, so an unexpected one breaks the exact comparison below.
        if (line.starts_with("LOG WARNING games-service") || line.starts_with("LOG ERROR")) {
            problems.push_back(line);
        }
    }
    EXPECT_EQ(problems, c.log.empty() ? Strings{} : Strings{c.log});
    run.Run("call ShowAchievementsUI");
    EXPECT_EQ(Label(run, "Board/EarnedCount").text(), c.earned);
    const std::filesystem::path aside = ServiceFile(run).string() + ".corrupt-1";
    EXPECT_EQ(std::filesystem::exists(aside), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(testsupport::ReadFile(aside), c.content);
    }
    // The next report writes a whole file of the records in memory.
    run.Run("back\nframes 1");
    // The file is read right after this call with no frame between, so saving is part of the
    // report.
    Achievement::instance->UnlockAchievement(Name::WinMaster);
    const std::string saved = testsupport::ReadFile(ServiceFile(run));
    // This holds for the ByteOrderMark case as well, so the mark is not written back.
    EXPECT_TRUE(saved.starts_with(std::string(driver::GamesServiceRecords::kFormatLine) + "\n"));
    EXPECT_NE(saved.find("achievement " + std::string(GPGSIds::achievement_master) + " "),
              std::string::npos);
}

const std::string kFormat = std::string(driver::GamesServiceRecords::kFormatLine) + "\n";
const std::string kNovice =
    "achievement " + std::string(GPGSIds::achievement_novice) + " 1718000000\n";

INSTANTIATE_TEST_SUITE_P(
    Files, RecordsFile,
    testing::Values(
        FileCase{"Whole", kFormat + kNovice, "", "1/7", false},
        FileCase{"ABadLine", kFormat + "achievement\n" + kNovice,
                 "LOG WARNING games-service.txt line 2 skipped: no identifier", "1/7", false},
        FileCase{"NotOurs", "prefs? no\n" + kNovice,
                 "LOG ERROR Could not read games-service.txt (format line is missing); kept aside "
                 "as games-service.txt.corrupt-1; starting with no achievements and no scores",
                 "0/7", true},
        // An editor's byte-order mark and Windows line ends, as the saved store takes them.
        FileCase{"ByteOrderMark", "\xEF\xBB\xBF" + kFormat + kNovice, "", "1/7", false},
        FileCase{"WindowsLineEnds",
                 "armwrestle-games-service 1\r\nachievement " +
                     std::string(GPGSIds::achievement_novice) + " 1718000000\r\n",
                 "", "1/7", false},
        // A damaged file gives back every line that still reads.
        FileCase{"CutShort", kFormat + kNovice + "achievement CgkI",
                 "LOG ERROR Could not read games-service.txt (file ends in the middle of a "
                 "line); kept aside as games-service.txt.corrupt-1; came back: achievement " +
                     std::string(GPGSIds::achievement_novice) + "; lost: line 3",
                 "1/7", true},
        FileCase{"ABadByte", kFormat + "achievement Cgk\xff 1718000000\n" + kNovice,
                 "LOG ERROR Could not read games-service.txt (file is not valid UTF-8); kept aside "
                 "as games-service.txt.corrupt-1; came back: achievement " +
                     std::string(GPGSIds::achievement_novice) + "; lost: line 2",
                 "1/7", true}),
    testsupport::CaseName{});

}  // namespace
}  // namespace gametest
