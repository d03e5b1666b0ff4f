/*
 * Lists the mode and round pairs that the balance table covers and turns modes into text for its
 * rows.
 */
#include "balance/Opponent.h"

namespace balance {

std::string ModeName(game::Mode mode) {
    switch (mode) {
        case game::Mode::Begin:
            return "Begin";
        case game::Mode::Easy:
            return "Easy";
        case game::Mode::Normal:
            return "Normal";
        case game::Mode::Hard:
            return "Hard";
        case game::Mode::Endless:
            return "Endless";
    }
    // Reached only by a value that no case names; it prints as its number.
    return std::to_string(static_cast<int>(mode));
}

std::vector<Opponent> EveryOpponent(int endlessRounds) {
    std::vector<Opponent> opponents;
    for (const game::Mode mode : {game::Mode::Easy, game::Mode::Normal, game::Mode::Hard}) {
        for (int round = 1; round <= 3; ++round) {
            opponents.push_back({mode, round});
        }
    }
    // Follows the nine fixed opponents, so 30 rounds make 39 in all; zero or less adds none.
    for (int round = 1; round <= endlessRounds; ++round) {
        opponents.push_back({game::Mode::Endless, round});
    }
    return opponents;
}

}  // namespace balance
