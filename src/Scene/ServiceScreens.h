#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace scene {

// What a games service keeps of the player: an unlocked achievement and a posted score, each with
// when it happened (seconds since 1970).
struct ServiceAchievement {
    std::string id;
    std::int64_t unlockedAt = 0;
};
struct ServiceScore {
    std::int64_t score = 0;
    std::int64_t postedAt = 0;
};

// The games service's own screens, drawn by the game over itself for a client that has none of
// its own (the local one of the desktop and the headless driver). They close themselves on the
// back key or a tap.
class ServiceScreens {
  public:
    virtual ~ServiceScreens() = default;
    // Every achievement of the game, the unlocked ones in their earned look.
    virtual void ShowAchievements(std::span<const ServiceAchievement> unlocked) = 0;
    // The board's best scores, best first.
    virtual void ShowLeaderboard(std::span<const ServiceScore> best) = 0;
};

}  // namespace scene
