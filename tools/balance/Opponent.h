#pragma once

#include <string>
#include <vector>

#include "Scripts/Logic/GameCore.h"

namespace balance {

// One opponent of the table: a mode and a round of it (Endless grows its one opponent by round).
struct Opponent {
    game::Mode mode = game::Mode::Easy;
    int round = 1;
};

// "Easy", "Normal", "Hard", "Endless".
std::string ModeName(game::Mode mode);

// Every opponent the game has: the three of Easy, Normal and Hard, and Endless rounds 1 to
// `endlessRounds`.
std::vector<Opponent> EveryOpponent(int endlessRounds);

}  // namespace balance
