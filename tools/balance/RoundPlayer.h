#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "Scripts/Logic/GameCore.h"
#include "balance/Opponent.h"
#include "balance/Player.h"

namespace balance {

// How one round against the opponent went, and what the player met and did in it.
struct RoundOutcome {
    game::ResultState result = game::ResultState::TimeOut;
    game::Enemy enemy;  // the opponent as the game loaded it for the round
    int fists = 0;      // that flew in
    int cancels = 0;    // tapped away
    int landings = 0;
    int bullsEyes = 0;  // shown
    int strikes = 0;
    int trashHits = 0;  // taps on a flying bottle or mug
};
// Outcomes cross from the processes that play them to the one that writes the table as bytes.
static_assert(std::is_trivially_copyable_v<RoundOutcome>);

// Plays one round against `opponent` at each of `rates` (taps a second), in that order, on one
// fresh headless game seeded with `gameSeed`: the real scene through the driver, its transcript
// thrown away. Between two rounds the player retries, as from the result screen. The thumb of the
// rate with index i is seeded with ThumbSeed(gameSeed, i), the same for every player, so players
// differ by how they play and not by their luck; the eyes (reactions, missed fists) have a seed of
// their own. Throws std::runtime_error when the game does not get where a player would.
std::vector<RoundOutcome> PlayRounds(const Opponent& opponent, const Player& player,
                                     std::span<const double> rates, std::uint64_t gameSeed);

std::uint64_t ThumbSeed(std::uint64_t gameSeed, std::size_t rateIndex);

}  // namespace balance
