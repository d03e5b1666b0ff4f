/*
 * Fills rows that were built beforehand with the records a games service hands over, and shows
 * them on one of two screens. Each Show function writes its rows, places them to suit the service
 * line, lets Say record and show that line, and ends in Open, which switches the screens and holds
 * the back key. Update waits for a tap or that key and calls Close, which releases it. The local
 * and the shared leaderboard use the same rows, so each has to undo what the other left on them.
 * The objects and labels must be wired before the first Show call.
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
#include "Scene/ShownName.h"

namespace scene {
namespace {

// The player's own calendar day, "2024-06-11": readable in every language. Nothing for a record
// whose day the service did not say.
std::string Day(std::int64_t secondsSince1970) {
    // Zero means the service gave no time; without this check such a record would show a day
    // around 1970.
    if (secondsSince1970 <= 0) {
        return {};
    }
    const auto time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    char day[16];
    // A day such as "2024-06-11" takes 10 characters and the terminator, so it fits the 16. If it
    // did not fit, strftime would return 0 and the text would be empty.
    const std::size_t length = std::strftime(day, sizeof day, "%Y-%m-%d", &local);
    return std::string(day, length);
}

// The looks of earned and locked rows: the locked ones greyed, as the service shows them.
constexpr engine::Color kEarnedTitle = palette::kGold;
constexpr engine::Color kEarnedText = palette::kCream;
constexpr engine::Color kLockedTitle = engine::Hex(0xf4e4c1, 0.55f);
constexpr engine::Color kLockedText = engine::Hex(0xf4e4c1, 0.4f);
// On the shared board the player finds their own name in the lamp's amber.
constexpr engine::Color kOwnName = palette::kAmber;
constexpr engine::Color kOtherName = palette::kCream;

// Moves the row vertically and gives row and strip the same height; x, z and both widths stay as
// built, so repeated calls don't add up.
void Place(engine::GameObject& row, engine::Image& strip, const ServiceOverlays::Placing& at) {
    const engine::Vector3 position = row.transform.localPosition;
    row.SetLocalPosition({position.x, at.y, position.z});
    row.SetSize({row.transform.size.x, at.height});
    engine::GameObject& backing = strip.gameObject();
    backing.SetSize({backing.transform.size.x, at.height});
}

}  // namespace

void ServiceOverlays::ShowAchievements(std::span<const ServiceAchievement> unlocked,
                                       ServiceLine line) {
    int earned = 0;
    // Walks the game's rows, not the records: a record whose id has no row is ignored, and a
    // duplicate counts once. With 3 of 7 rows matched the counter reads "3/7".
    for (AchievementRow& row : achievementRows) {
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
        // `found` may be dereferenced only when the row is earned; otherwise it is the end
        // iterator. A locked row gets an empty day, which also clears an earlier one.
        row.day->SetText(isEarned ? Day(found->unlockedAt) : std::string());
        Place(*row.row, *row.strip, line == ServiceLine::None ? row.alone : row.belowLine);
    }
    earnedCount->SetText(std::to_string(earned) + "/" + std::to_string(achievementRows.size()));
    Say(achievementsLine, line);
    Open(*achievementsScreen);
}

// Scores are shown in the order given, without sorting, and those beyond the number of rows are
// dropped.
void ServiceOverlays::ShowLeaderboard(std::span<const ServiceScore> best, ServiceLine line) {
    for (std::size_t i = 0; i < scoreRows.size(); ++i) {
        const ScoreRow& row = scoreRows[i];
        const bool filled = i < best.size();
        // An empty place keeps a dash, so the board reads as places still to take.
        row.score->SetText(filled ? std::to_string(best[i].score) : "-");
        row.day->SetText(filled ? Day(best[i].postedAt) : std::string());
        row.score->gameObject().SetActive(true);
        row.day->gameObject().SetActive(true);
        row.name->gameObject().SetActive(false);
        row.points->gameObject().SetActive(false);
        // Takes off the tint that the shared board may have left on the player's own row.
        row.strip->color = engine::Color{};
    }
    playerPlace.place->SetActive(false);
    shared_ = false;
    PlaceLeaderboardRows(line);
    Say(leaderboardLine, line);
    Open(*leaderboardScreen);
}

void ServiceOverlays::ShowSharedBoard(const SharedBoard& board, ServiceLine line) {
    for (std::size_t i = 0; i < scoreRows.size(); ++i) {
        const ScoreRow& row = scoreRows[i];
        row.score->gameObject().SetActive(false);
        row.day->gameObject().SetActive(false);
        row.name->gameObject().SetActive(true);
        row.points->gameObject().SetActive(true);
        // Reset before the early `continue`, so a place that is now empty loses an earlier
        // own-place tint too.
        row.strip->color = engine::Color{};
        if (i >= board.top.size()) {
            row.name->SetText("");
            row.points->SetText("-");
            continue;
        }
        const BoardPlace& place = board.top[i];
        // The check for an empty player id keeps an unknown player from matching a place whose id
        // is empty as well.
        const bool own = !board.playerId.empty() && place.id == board.playerId;
        row.name->color = own ? kOwnName : kOtherName;
        row.strip->color = own ? kOwnPlaceTint : engine::Color{};
        WriteOnOneLine(*row.name, CleanName(place.name), kNameSize, kSmallestNameSize);
        row.points->SetText(std::to_string(place.score));
    }
    const bool known = !board.playerId.empty();
    playerPlace.place->SetActive(known);
    if (known) {
        // The player can be known without having a rank or a score: the rank then reads "-", and
        // noScore stands in for the score label. Exactly one of those two is active.
        playerPlace.rank->SetText(board.playerRank ? std::to_string(*board.playerRank) : "-");
        WriteOnOneLine(*playerPlace.name, CleanName(board.playerName), kNameSize,
                       kSmallestNameSize);
        playerPlace.score->gameObject().SetActive(board.playerScore.has_value());
        playerPlace.noScore->SetActive(!board.playerScore.has_value());
        playerPlace.score->SetText(board.playerScore ? std::to_string(*board.playerScore) : "");
    }
    shared_ = true;
    // The shared board always stands below its line, so an answer coming in moves nothing.
    const ServiceLine said = line == ServiceLine::None ? ServiceLine::Answered : line;
    // None becomes Answered here, which picks the belowLine placing while Say still hides the
    // line. line() therefore reports Answered, not None.
    PlaceLeaderboardRows(said);
    Say(leaderboardLine, said);
    Open(*leaderboardScreen);
}

void ServiceOverlays::PlaceLeaderboardRows(ServiceLine line) {
    for (const ScoreRow& row : scoreRows) {
        Place(*row.row, *row.strip, line == ServiceLine::None ? row.alone : row.belowLine);
    }
}

// Remembers the value for line() even when nothing is shown. Only LastAnswer and ThisDevice turn
// the line on, each with its own label; None and Answered hide it.
void ServiceOverlays::Say(const Line& on, ServiceLine line) {
    line_ = line;
    on.line->SetActive(line == ServiceLine::LastAnswer || line == ServiceLine::ThisDevice);
    on.lastAnswer->SetActive(line == ServiceLine::LastAnswer);
    on.thisDevice->SetActive(line == ServiceLine::ThisDevice);
}

ServiceScreens::Screen ServiceOverlays::Showing() const {
    if (achievementsScreen->activeSelf()) {
        return Screen::Achievements;
    }
    return leaderboardScreen->activeSelf() ? Screen::Leaderboard : Screen::None;
}

bool ServiceOverlays::IsOpen() const {
    return Showing() != Screen::None;
}

// Compares addresses, so `screen` must be one of the two screens; opening one closes the other.
// Calling it for the screen already up leaves that screen up.
void ServiceOverlays::Open(engine::GameObject& screen) {
    achievementsScreen->SetActive(&screen == achievementsScreen);
    leaderboardScreen->SetActive(&screen == leaderboardScreen);
    world().input.HoldBackKey(true);
}

void ServiceOverlays::Close() {
    achievementsScreen->SetActive(false);
    leaderboardScreen->SetActive(false);
    // Must pair with the hold taken in Open, or the game would not get its back key again.
    world().input.HoldBackKey(false);
}

void ServiceOverlays::Update() {
    if (!IsOpen()) {
        return;
    }
    const engine::Input& input = world().input;
    bool tapped = input.GetMouseButtonDown(0);
    // One finger that began its touch this frame is enough, even while others are already down.
    for (std::size_t i = 0; i < input.touchCount(); ++i) {
        tapped = tapped || input.GetTouch(i).phase == engine::TouchPhase::Began;
    }
    if (tapped || input.heldBackKeyUp()) {
        Close();
    }
}

}  // namespace scene
