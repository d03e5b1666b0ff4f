// The opponent's line at the start and the end of a round: its key by mode, round and result.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Engine/Animator.h"
#include "Engine/Text.h"
#include "GameRun.h"
#include "Scripts/Logic/LanguageTable.h"
#include "Scripts/Logic/Localize.h"
#include "support/CaseName.h"
#include "support/Files.h"

namespace gametest {
namespace {

using game::ResultState;

// The table is read afresh from the shipped English file on each call, so the expected text
// follows that file and no wording is repeated in the tests. A missing key is reported by name but
// does not stop the test.
std::string English(const std::string& key) {
    game::LanguageDict table;
    game::ReadLanguageTable(testsupport::ReadFile(std::filesystem::path(ARMWRESTLE_ASSET_DIR) /
                                                  "Locale" / "English.txt"),
                            table);
    EXPECT_TRUE(table.contains(key)) << key;
    return table[key];
}

// The line the bubble shows, and that it has just opened.
void ExpectSpeech(GameRun& run, const std::string& key) {
    EXPECT_EQ(run.core().speechText->label()->text(), English(key)) << key;
    // The text is compared before this frame and the animation after it, because a play takes
    // effect only in a frame's animation step.
    run.Run("frames 1");
    const auto& bubble = *run.object("speech").GetComponent<engine::Animator>();
    EXPECT_TRUE(bubble.IsInState("Open")) << key;
}

struct SpeechCase {
    const char* name;
    int mode;   // the highest mode reached, where the lobby opens
    int round;  // the round played
    ResultState result;
    // In the modes before Endless the key's number runs on through the modes, three rounds each:
    // Normal's second round gives 3 + 2 = 5. Endless stays at 10 and puts the round at the end of
    // the key.
    const char* startKey;
    // BAD goes with the player's win, GOOD with a loss or a time-out.
    const char* endKey;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the raw bytes.
void PrintTo(const SpeechCase& c, std::ostream* out) {
    *out << c.name;
}

class OpponentSpeech : public testing::TestWithParam<SpeechCase> {};

TEST_P(OpponentSpeech, SaysTheLineOfItsModeRoundAndResult) {
    const SpeechCase& c = GetParam();
    GameRun run;
    run.Run("set UnlockedMode " + std::to_string(c.mode));
    run.ToLobby();
    if (c.mode == 4 && c.round > 1) {
        // Endless rounds are reached by proceeding after a win.
        run.Run("call ButtonStartGame\nuntil Playing 10");
        run.EndRound(ResultState::Win);
        // Proceeding adds one to the round, so it is set one short: for round 8 it becomes 7 here
        // and 8 after the button.
        run.core().round = c.round - 1;
        run.Run("press ButtonProceedRound\nuntil Ready 5");
    } else {
        run.core().round = c.round;  // straight to that round's opponent
        run.Run("call ButtonStartGame\nuntil Ready 10");
    }
    // Stops the test here if the set-up reached another round, since the keys below would then
    // belong to the wrong opponent.
    ASSERT_EQ(run.core().round, c.round);
    ExpectSpeech(run, c.startKey);
    run.Run("until Playing 5");
    run.EndRound(c.result);
    ExpectSpeech(run, c.endKey);
}

// The last two cases share one start key: from round 8 on, Endless repeats the eighth lines, so
// round 12 still expects SPEECH_10_START8.
INSTANTIATE_TEST_SUITE_P(
    Rounds, OpponentSpeech,
    testing::Values(
        SpeechCase{"EasyFirstWon", 1, 1, ResultState::Win, "SPEECH_1_START", "SPEECH_1_BAD"},
        SpeechCase{"EasyThirdLost", 1, 3, ResultState::Lose, "SPEECH_3_START", "SPEECH_3_GOOD"},
        SpeechCase{"NormalSecondTimedOut", 2, 2, ResultState::TimeOut, "SPEECH_5_START",
                   "SPEECH_5_GOOD"},
        SpeechCase{"HardThirdWon", 3, 3, ResultState::Win, "SPEECH_9_START", "SPEECH_9_BAD"},
        SpeechCase{"EndlessFirstLost", 4, 1, ResultState::Lose, "SPEECH_10_START1",
                   "SPEECH_10_GOOD1"},
        SpeechCase{"EndlessThirdWon", 4, 3, ResultState::Win, "SPEECH_10_START3", "SPEECH_10_BAD3"},
        SpeechCase{"EndlessEighth", 4, 8, ResultState::TimeOut, "SPEECH_10_START8",
                   "SPEECH_10_GOOD8"},
        SpeechCase{"EndlessTwelfthKeepsTheEighthLines", 4, 12, ResultState::Win, "SPEECH_10_START8",
                   "SPEECH_10_BAD8"}),
    testsupport::CaseName{});

TEST(OpponentSpeech, TheBubbleGrowsWithItsLineAndKeepsItsTailInPlace) {
    GameRun run;
    run.ToPlaying();
    engine::GameObject& speech = run.object("speech");
    engine::GameObject& picture = *speech.Find("Bubble/Picture");
    engine::Text& line = *run.core().speechText->label();
    run.Run("frames 1");
    // Measured while the opponent's own line is still showing, as the base for the growth check
    // below.
    const float oneLine = picture.transform.size.y;
    const engine::Vector3 tail = speech.WorldPosition();
    line.SetText(
        "A line long enough to need several lines in the bubble, and then some more words");
    // Without several lines the bubble would have no reason to grow, and the height check would
    // say nothing.
    ASSERT_GT(line.lineCount(), 2);
    run.Run("frames 1");
    EXPECT_GT(picture.transform.size.y, oneLine * 1.5f);
    // The tail's tip stays where it was; the picture's bottom edge is just below it.
    EXPECT_EQ(speech.WorldPosition().y, tail.y);
    // The picture's position is its centre, so half the height below it is the bottom edge.
    const float bottom = picture.transform.localPosition.y - picture.transform.size.y / 2;
    // The edge hangs below the tail's tip by 8/300 of the height, so it scales with the bubble: a
    // picture 300 high ends 8 below the tip, one 600 high 16 below.
    EXPECT_NEAR(bottom, -picture.transform.size.y * 8 / 300, 1);
    // The text stays inside the body.
    const engine::Transform& text = line.gameObject().transform;
    EXPECT_GE(text.localPosition.y - text.size.y / 2, bottom);
    EXPECT_LE(text.localPosition.y + text.size.y / 2,
              picture.transform.localPosition.y + picture.transform.size.y / 2);
}

}  // namespace
}  // namespace gametest
