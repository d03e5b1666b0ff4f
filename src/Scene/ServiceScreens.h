#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace scene {

// What a games service keeps of the player: an unlocked achievement and a posted score, each with
// when it happened (seconds since 1970; 0 when the service does not say).
struct ServiceAchievement {
    std::string id;
    std::int64_t unlockedAt = 0;
};
struct ServiceScore {
    std::int64_t score = 0;
    std::int64_t postedAt = 0;
};

// One place of a board that players share: the name the service gave its player, as it sent it.
struct BoardPlace {
    std::int64_t rank = 0;
    std::string id;
    std::string name;
    std::int64_t score = 0;
};
// A shared board as the online service answered it: its best places, best first, and the
// player's own (rank and score empty before a first score).
struct SharedBoard {
    std::vector<BoardPlace> top;
    std::string playerId;
    std::string playerName;
    std::optional<std::int64_t> playerRank;
    std::optional<std::int64_t> playerScore;
};

// What a screen says of the online service, on a line under its title.
enum class ServiceLine {
    None,        // no online service: the screen as the local service shows it
    Answered,    // the online service's latest answer: nothing to say
    LastAnswer,  // it cannot be reached: what it answered last
    ThisDevice,  // it cannot be reached and never answered: this device's own records
};

// The games service's own screens, drawn by the game over itself for a client that has none of
// its own (the local one of the desktop and the headless driver, and the online one). They close
// themselves on the back key or a tap.
class ServiceScreens {
  public:
    enum class Screen { None, Achievements, Leaderboard };

    virtual ~ServiceScreens() = default;
    // Every achievement of the game, the unlocked ones in their earned look. Shown again while it
    // is up, the screen takes the new records in place.
    virtual void ShowAchievements(std::span<const ServiceAchievement> unlocked,
                                  ServiceLine line) = 0;
    // This device's best scores, best first.
    virtual void ShowLeaderboard(std::span<const ServiceScore> best, ServiceLine line) = 0;
    // The board the players share.
    virtual void ShowSharedBoard(const SharedBoard& board, ServiceLine line) = 0;
    // The screen that is up now.
    virtual Screen Showing() const = 0;
};

}  // namespace scene
