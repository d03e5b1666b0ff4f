/*
 * Builds the players and their display titles. HazardPlayer checks its numbers and throws on bad
 * ones, so StandardPlayers can throw too.
 */
#include "balance/Player.h"

#include <stdexcept>
#include <utility>

namespace balance {

Player DuelTapper() {
    return {"duel", false, 0, 0};
}

Player HazardPlayer(std::string name, double reaction, double missShare) {
    // A reaction past the longest round would never tap anything; 0 would be no person.
    if (!(reaction > 0 && reaction <= 10)) {
        throw std::invalid_argument("balance: a reaction time is over 0 and at most 10 seconds");
    }
    // Negated like the test above, so a value that is not a number is refused as well.
    if (!(missShare >= 0 && missShare <= 1)) {
        throw std::invalid_argument("balance: a share of missed fists is from 0 to 1");
    }
    return {std::move(name), true, reaction, missShare};
}

std::vector<Player> StandardPlayers(double averageReaction, double averageMisses,
                                    double keenReaction, double keenMisses) {
    // The command line replaces players 1 and 2 by index, so this order matters.
    return {DuelTapper(), HazardPlayer("average", averageReaction, averageMisses),
            HazardPlayer("keen", keenReaction, keenMisses)};
}

std::string PlayerTitle(const Player& player) {
    if (!player.playsHazards) {
        // Compares with the name DuelTapper sets.
        return player.name == "duel" ? "duel only" : player.name;
    }
    return player.name + " player";
}

}  // namespace balance
