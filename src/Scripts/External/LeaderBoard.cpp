/*
 * Sends scores to the games service's high-score board and opens that board for a signed-in
 * player; without one, ShowBoard does nothing, while UploadScore still reports.
 */
#include "Scripts/External/LeaderBoard.h"

#include <charconv>
#include <string_view>

#include "Engine/GamesService.h"
#include "Engine/World.h"
#include "GPGSIds.h"
#include "Scripts/External/GamesServiceSignIn.h"

namespace game {

void LeaderBoard::Awake() {
    instance = this;
}

void LeaderBoard::Start() {
    AuthenticateGamesService(world(), authenticating, true);
}

void LeaderBoard::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

bool LeaderBoard::Authenticated() const {
    return world().gamesService().IsAuthenticated();
}

void LeaderBoard::ShowBoard() {
    if (Authenticated()) {
        world().gamesService().ShowLeaderboardUI(GPGSIds::leaderboard_high_score);
    }
}

void LeaderBoard::UploadScore(std::int64_t score) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room. No terminator is written, hence the length taken from `end`: 1250
    // gives 4.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, score).ptr;
    world().Report("SCORE", std::string_view(digits, static_cast<std::size_t>(end - digits)));
    world().gamesService().ReportScore(score, GPGSIds::leaderboard_high_score, [](bool) {});
}

}  // namespace game
