// The score panel of a won round: a wooden board between the result banner and the buttons. Its
// rows come in one after another and their numbers count up: the tap-rate score, the cancelled
// fists and the head strikes (these two only in the modes with fists), the level bonus, and the
// total on a brass plaque; a new high score adds a burst over the board's corner.
#include "Scene/ScorePanel.h"

#include <string>
#include <utility>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/JsonWriter.h"
#include "Engine/Text.h"
#include "Scene/AnimationKit.h"
#include "Scene/CountUp.h"
#include "Scene/Layout.h"
#include "Scene/SoundEvents.h"
#include "Scripts/Logic/GameCore.h"

namespace scene {
namespace {

using engine::AnimationTrack;
using engine::TrackProperty;

// In the result screen's units: the board's centre and size. The banner ends above it, the
// buttons start below it.
constexpr float kPanelY = 40;
constexpr float kBoardWidth = 920;
constexpr float kBoardHeight = 760;

// On the board: the rows' strip and the total's plaque.
constexpr float kRowWidth = 820;
constexpr float kRowHeight = 100;
constexpr float kTotalWidth = 860;
constexpr float kTotalHeight = 150;

// Where the rows stand in each layout, in the order they come in, the total last: four rows over
// the total with fists, two without (spread out, so the board never looks half empty).
struct RowPlace {
    const char* path;
    float y;
};
constexpr RowPlace kRowsWithFists[] = {{"Board/Taps", 244},
                                       {"Board/Cancels", 130},
                                       {"Board/Strikes", 16},
                                       {"Board/Bonus", -98},
                                       {"Board/Total", -236}};
constexpr RowPlace kRowsWithoutFists[] = {
    {"Board/Taps", 220}, {"Board/Bonus", 20}, {"Board/Total", -200}};

// A row pops in at `time`: hidden until then, a quick swell to its size.
void PopIn(std::vector<AnimationTrack>& tracks, const std::string& path, float time) {
    tracks.push_back(ShownFrom(path, time));
    tracks.push_back(Keys(path, TrackProperty::ScaleUniform,
                          {{time, 0.6f}, {time + 0.1f, 1.08f}, {time + 0.18f, 1}}));
}

// "Hide" (first: nothing shown), "Show1" (tap rate, bonus, total) and "Show2" (with the cancel and
// strike rows). The board swings open, then the rows follow each other, the total last, so the
// total is in place when a new high score bursts a second later.
engine::AnimationControllerPtr ScoreController() {
    constexpr float kFirstRowAt = 0.2f;
    constexpr float kRowGap = 0.18f;
    auto show = [](std::string name, const auto& rows, bool fists) {
        std::vector<AnimationTrack> tracks{
            Shown("Board", true),
            Keys("Board", TrackProperty::ScaleUniform, {{0, 0.3f}, {0.14f, 1.05f}, {0.2f, 1}}),
            Keys("Board", TrackProperty::Rotation, {{0, -8}, {0.14f, 1.5f}, {0.2f, 0}}),
        };
        if (!fists) {
            tracks.push_back(Shown("Board/Cancels", false));
            tracks.push_back(Shown("Board/Strikes", false));
        }
        float at = kFirstRowAt;
        std::vector<engine::AnimationEventKey> dings;  // one as each row lands
        for (const RowPlace& row : rows) {
            tracks.push_back(Steady(row.path, TrackProperty::PositionY, row.y));
            PopIn(tracks, row.path, at);
            dings.push_back(SoundAt(at, Sound::ShowScore));
            at += kRowGap;
        }
        return WithSounds(State(std::move(name), at + 0.2f, false, "", std::move(tracks)),
                          std::move(dings));
    };
    return Controller({
        State("Hide", 1, false, "", {Shown("Board", false)}),
        show("Show1", kRowsWithoutFists, false),
        show("Show2", kRowsWithFists, true),
    });
}

// "Hide" (first) and "Show": the burst slams onto the board's corner with a wobble and stays.
engine::AnimationControllerPtr HighScoreEffectController() {
    return Controller({
        State("Hide", 1, false, "", {Shown("Burst", false)}),
        State("Show", 0.5f, false, "",
              {Shown("Burst", true),
               Keys("Burst", TrackProperty::ScaleUniform,
                    {{0, 2.2f}, {0.16f, 0.92f}, {0.28f, 1.06f}, {0.4f, 1}}),
               Keys("Burst", TrackProperty::Rotation, {{0, -30}, {0.16f, 4}, {0.4f, 0}}),
               Keys("Burst", TrackProperty::Alpha, {{0, 0}, {0.12f, 1}})}),
    });
}

constexpr TextStyle kRowName{50, palette::kCream, 7, palette::kInk};
constexpr TextStyle kRowNumber{66, palette::kGold, 8, palette::kInk};
constexpr TextStyle kTotalName{66, palette::kInk, 0, palette::kInk};
constexpr TextStyle kTotalNumber{96, palette::kRed, 9, palette::kInk};

// A row's name, a language key: one line from the left, running on towards the number in a
// language with longer words rather than breaking out of the row.
void Name(engine::GameObject& row, const char* key, float x, float y, float width, float height,
          const TextStyle& style) {
    engine::Text& name = Label(row, "Name", key, x, y, width, height, style);
    name.align = engine::TextAlign::Left;
    name.wrap = false;
}

// A number the game writes: right-aligned, counting up when it comes into view.
engine::Text& Number(engine::GameObject& row, const char* field, float x, float width, float height,
                     const TextStyle& style, bool counts, Wiring& wiring) {
    engine::Text& number = PlainLabel(row, field, "0", x, 0, width, height, style);
    number.align = engine::TextAlign::Right;
    number.wrap = false;
    if (counts) {
        number.gameObject().AddComponent<CountUp>();
    }
    return wiring.Hold(field, number);
}

// One row: its strip, the name on the left (a language key), the number on the right.
engine::Text& Row(engine::GameObject& board, const char* name, const char* key, const char* field,
                  bool counts, Wiring& wiring) {
    engine::GameObject& row = Node(board, name, 0, 0, kRowWidth, kRowHeight);
    Picture(row, "Strip", Art("score_row"), 0, 0, kRowWidth, kRowHeight);
    Name(row, key, -125, 0, 470, kRowHeight, kRowName);
    return Number(row, field, 195, 340, kRowHeight, kRowNumber, counts, wiring);
}

void BuildBoard(engine::GameObject& panel, Wiring& wiring) {
    engine::GameObject& board =
        Picture(panel, "Board", Art("score_board"), 0, 0, kBoardWidth, kBoardHeight).gameObject();
    game::GameCore& core = wiring.core;
    core.hpmResultText = &Row(board, "Taps", "UI_SCORE_TAPS", "hpmResultText", true, wiring);
    core.pnchCnclTxt = &Row(board, "Cancels", "UI_SCORE_CANCELS", "pnchCnclTxt", true, wiring);
    core.strkTxt = &Row(board, "Strikes", "UI_SCORE_STRIKES", "strkTxt", true, wiring);
    core.scoreLevelBonus = &Row(board, "Bonus", "UI_SCORE_BONUS", "scoreLevelBonus", false, wiring);

    engine::GameObject& total = Node(board, "Total", 0, 0, kTotalWidth, kTotalHeight);
    Picture(total, "Plaque", Art("score_total"), 0, 0, kTotalWidth, kTotalHeight);
    Name(total, "UI_SCORE_TOTAL", -160, 6, 400, 120, kTotalName);
    core.scoreTotalTxt = &Number(total, "scoreTotalTxt", 175, 420, 130, kTotalNumber, true, wiring);
    board.SetActive(false);
}

// Sits on the board's upper right corner, over the banner's edge, where it cannot hide a number.
void BuildHighScoreEffect(engine::GameObject& panel, Wiring& wiring) {
    engine::GameObject& effect = Node(panel, "scoreEffect", 312, 400);
    effect.SetLocalRotation(-8);
    wiring.core.scoreEffectAnim = &wiring.HoldComponent(
        "scoreEffectAnim", effect.AddComponent<engine::Animator>(HighScoreEffectController()));
    engine::GameObject& burst =
        Picture(effect, "Burst", Art("highscore_burst"), 0, 0, 430, 270).gameObject();
    // On the ribbon across the burst.
    Label(burst, "Label", "UI_NEWHIGHSCORE", 0, 2, 400, 64,
          {36, palette::kCream, 6, palette::kInk});
    burst.SetActive(false);
}

// The four counters of the round, as the driver's dump shows them.
void DumpScores(engine::JsonWriter& out, const game::GameCore& core) {
    out.Field("hpmCount", core.hpmCount);
    out.Field("hpmScore", core.hpmScore);
    out.Field("pnchCnclScore", core.pnchCnclScore);
    out.Field("strikeScore", core.strikeScore);
}

}  // namespace

void BuildScorePanel(engine::GameObject& result, Wiring& wiring) {
    engine::GameObject& panel = wiring.Hold("score", Node(result, "score", 0, kPanelY));
    wiring.core.score = &panel;
    wiring.core.scoreAnim =
        &wiring.HoldComponent("scoreAnim", panel.AddComponent<engine::Animator>(ScoreController()));
    HearsSounds(panel);
    BuildBoard(panel, wiring);
    BuildHighScoreEffect(panel, wiring);
    panel.SetActive(false);
    const game::GameCore& core = wiring.core;
    wiring.DumpSection([&core](engine::JsonWriter& out) { DumpScores(out, core); });
}

}  // namespace scene
