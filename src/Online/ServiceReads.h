#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Online/Transport.h"
#include "Scene/ServiceScreens.h"

namespace online {

// The board's places the screen shows.
inline constexpr std::size_t kBoardPlaces = 10;

// The online service's answers to its two reads (GET /v1/leaderboard with the player's token,
// GET /v1/achievements), as the screens take them. They are outside input: an answer that is not
// what the service sends (not JSON, a field missing or of another kind, past kLargestAnswer) is
// nothing. Only the first kBoardPlaces places are taken.
std::optional<scene::SharedBoard> ReadBoardAnswer(std::string_view body);
std::optional<std::vector<scene::ServiceAchievement>> ReadAchievementsAnswer(std::string_view body);

// The last answers read, kept in the data folder so that the next game shows them at once. The
// file holds each answer as the service gave it (what the readers above take back).
struct LastReads {
    std::optional<scene::SharedBoard> board;
    std::optional<std::vector<scene::ServiceAchievement>> achievements;
};
std::string WriteLastReads(const LastReads& reads);
// What still reads of a kept file (nothing of a part that does not).
LastReads ReadLastReads(std::string_view text);

}  // namespace online
