// Scoring a won round (tap rate, cancelled fists, head strikes, the level bonus and the total,
// the high score) and the live tap counter of the battle HUD.
#include "Scripts/Logic/GameCore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Log.h"
#include "Engine/NumberText.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Scripts/External/LeaderBoard.h"
#include "Scripts/Logic/GameData.h"
#include "Scripts/Logic/PlayerInfo.h"

namespace game {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Keeps a wide result inside the int range.
int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, kIntMin, kIntMax));
}

// Rounds down into an int. A float beyond the int range sticks to its end (NaN counts as 0)
// rather than going through the undefined conversion: real play stays far below, but a doctored
// store (a huge mode number) or a round that took almost no time would not.
int FloorSaturated(float value) {
    constexpr float kTwoTo31 = 2147483648.0f;  // exact in a float
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kTwoTo31) {
        return kIntMax;
    }
    if (value < -kTwoTo31) {
        return kIntMin;
    }
    return static_cast<int>(std::floor(value));
}

// Plain decimal digits, into the label's own storage: no allocation while a round runs.
void ShowNumber(engine::Text& text, int value) {
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// "x" and the bonus in the shortest decimal form that reads back as the same float: x1.1,
// x2.3, x5.
void ShowBonus(engine::Text& text, float bonus) {
    char words[32] = {'x'};
    const char* end = engine::WriteShortest(words + 1, words + sizeof words, bonus);
    const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - words) : 1;
    text.SetText(std::string_view(words, length));
}

}  // namespace

void GameCore::HPMReset() {
    hpmCount = 0;
    // A space, not "0": the counter stays blank until the first tap.
    hpmDisplayText->SetText(" ");
    hpmDisplayImage->fillAmount = 0;
}

void GameCore::HPMTouchEvent() {
    ++hpmCount;
    ShowNumber(*hpmDisplayText, hpmCount);
    hpmDisplayImage->fillAmount = 1;
}

void GameCore::HPMUpdate() {
    // Drains in one second after the last tap.
    hpmDisplayImage->fillAmount =
        std::max(0.0f, hpmDisplayImage->fillAmount - world().time.deltaTime);
}

void GameCore::HPMCalculateScore(float passedTime) {
    // Taps a second, times 1000; no taps, no division.
    hpmScore =
        hpmCount < 1 ? 0 : FloorSaturated(static_cast<float>(hpmCount) / passedTime * 1000.0f);
    ShowNumber(*hpmResultText, hpmScore);
}

void GameCore::PunchCalculateScore() {
    // The counters become points in place: this runs once a round, the next Ready clears them.
    pnchCnclScore = Saturate(std::int64_t{pnchCnclScore} * GameData::PunchCancelBonus);
    ShowNumber(*pnchCnclTxt, pnchCnclScore);
    strikeScore = Saturate(std::int64_t{strikeScore} * GameData::StrikeBonus);
    ShowNumber(*strkTxt, strikeScore);
}

void GameCore::scoreShow() {
    HPMCalculateScore(gameTime);
    PunchCalculateScore();
    score->SetActive(true);
    // The modes with fists show the cancel and strike rows too.
    PlayAnimationAfterTime(scoreAnim, HasFists(modeNow()) ? "Show2" : "Show1", 1);
    const float bonus = static_cast<float>(round) / 10.0f + static_cast<float>(CurrentMode());
    ShowBonus(*scoreLevelBonus, bonus);
    // Strikes are shown for glory only; they are not part of the total.
    const float points = static_cast<float>(std::int64_t{hpmScore} + pnchCnclScore);
    const int total = FloorSaturated(bonus * points);
    ShowNumber(*scoreTotalTxt, total);
    PlayerInfo& player = *PlayerInfo::instance;
    if (total > player.HighScore()) {
        player.SetHighScore(total);
        PlayAnimationAfterTime(scoreEffectAnim, "Show", 2);
        world().log().Info("NEW HIGHSCORE!");
    }
    // Every win, beaten or not: the service keeps the best.
    LeaderBoard::instance->UploadScore(total);
}

}  // namespace game
