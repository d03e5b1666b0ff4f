/*
 * Fills the rows of two prebuilt screens from the lists the caller passes, then shows one of them.
 * Both Show functions write their texts first and end in Open, which shows the wanted screen,
 * hides the other and holds the back key. Update watches for a tap or that key while a screen is
 * up and calls Close, which hides both and releases the key. The screen and row pointers must be
 * set before any of this runs.
 */
#include "Scene/ServiceOverlays.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Scene/Layout.h"

namespace scene {
namespace {

// The player's own calendar day, "2024-06-11": readable in every language.
std::string Day(std::int64_t secondsSince1970) {
    const auto time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // A time that cannot be converted gives an empty day instead of a wrong one.
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    char day[16];
    // Ten characters and the terminator fit easily; if a huge year did not, the length would be 0
    // and the string empty.
    const std::size_t length = std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    return std::string(day, length);
}

// The looks of earned and locked rows: the locked ones greyed, as the service shows them.
constexpr engine::Color kEarnedTitle = palette::kGold;
constexpr engine::Color kEarnedText = palette::kCream;
constexpr engine::Color kLockedTitle = engine::Hex(0xf4e4c1, 0.55f);
constexpr engine::Color kLockedText = engine::Hex(0xf4e4c1, 0.4f);

}  // namespace

void ServiceOverlays::ShowAchievements(std::span<const ServiceAchievement> unlocked) {
    int earned = 0;
    for (AchievementRow& row : achievementRows) {
        // The search runs from the rows, so an unlocked id without a row is ignored and a repeated
        // id counts once, with the day of its first entry.
        const auto found =
            std::find_if(unlocked.begin(), unlocked.end(),
                         [&row](const ServiceAchievement& a) { return a.id == row.id; });
        const bool isEarned = found != unlocked.end();
        earned += isEarned ? 1 : 0;
        row.medal->sprite = isEarned ? row.earnedMedal : Art("medal_locked");
        if (row.mark != nullptr) {
            row.mark->SetActive(isEarned);
        }
        row.title->color = isEarned ? kEarnedTitle : kLockedTitle;
        row.description->color = isEarned ? kEarnedText : kLockedText;
        row.day->SetText(isEarned ? Day(found->unlockedAt) : std::string());
    }
    earnedCount->SetText(std::to_string(earned) + "/" + std::to_string(achievementRows.size()));
    Open(*achievementsScreen);
}

void ServiceOverlays::ShowLeaderboard(std::span<const ServiceScore> best) {
    for (std::size_t i = 0; i < scoreRows.size(); ++i) {
        // The number of rows is fixed by the scene: with three scores and five rows the last two
        // are blanked, and scores beyond the last row are dropped.
        const bool filled = i < best.size();
        // An empty place keeps a dash, so the board reads as places still to take.
        scoreRows[i].score->SetText(filled ? std::to_string(best[i].score) : "-");
        scoreRows[i].day->SetText(filled ? Day(best[i].postedAt) : std::string());
    }
    Open(*leaderboardScreen);
}

bool ServiceOverlays::IsOpen() const {
    return achievementsScreen->activeSelf() || leaderboardScreen->activeSelf();
}

void ServiceOverlays::Open(engine::GameObject& screen) {
    // Comparing addresses sets both screens in one pass, so opening one closes the other.
    achievementsScreen->SetActive(&screen == achievementsScreen);
    leaderboardScreen->SetActive(&screen == leaderboardScreen);
    world().input.HoldBackKey(true);
}

void ServiceOverlays::Close() {
    achievementsScreen->SetActive(false);
    leaderboardScreen->SetActive(false);
    world().input.HoldBackKey(false);
}

void ServiceOverlays::Update() {
    if (!IsOpen()) {
        return;
    }
    const engine::Input& input = world().input;
    bool tapped = input.GetMouseButtonDown(0);
    for (std::size_t i = 0; i < input.touchCount(); ++i) {
        tapped = tapped || input.GetTouch(i).phase == engine::TouchPhase::Began;
    }
    // The key is read through the held-back query, since Open has taken it from the game.
    if (tapped || input.heldBackKeyUp()) {
        Close();
    }
}

}  // namespace scene
