#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Scripts/Logic/GameCore.h"
#include "balance/Opponent.h"

namespace balance {

// How one round against the opponent went.
struct RoundOutcome {
    game::ResultState result = game::ResultState::TimeOut;
    game::Enemy enemy;  // the opponent as the game loaded it for the round
};

// Plays one round against `opponent` at each of `rates` (taps a second), in that order, on one
// fresh headless game seeded with `gameSeed`: the real scene through the driver, its transcript
// thrown away. The bot taps the centre of the screen (the duel) and nothing else; between two
// rounds it retries, as a player does from the result screen. The thumb of the rate with index i
// is seeded with ThumbSeed(gameSeed, i). Throws std::runtime_error when the game does not get
// where a player would.
std::vector<RoundOutcome> PlayRounds(const Opponent& opponent, std::span<const double> rates,
                                     std::uint64_t gameSeed);

std::uint64_t ThumbSeed(std::uint64_t gameSeed, std::size_t rateIndex);

}  // namespace balance
