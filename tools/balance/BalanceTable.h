#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Scripts/Logic/GameData.h"
#include "balance/Opponent.h"
#include "balance/Player.h"

namespace balance {

// What to play: every opponent, by every player, at every rate, once with each game seed.
struct BalancePlan {
    std::vector<Opponent> opponents;
    std::vector<double> rates;  // taps a second, rising
    int seeds = 0;
    std::uint64_t firstSeed = 1;
    std::vector<Player> players = {DuelTapper()};
    int workers = 1;  // processes playing the games side by side; the table is the same for any
};

// The committed table: every opponent, Endless rounds 1 to 30, by the three standard players, 2
// to 12 taps a second by halves, `seeds` games each, on every core.
BalancePlan StandardPlan(int seeds);

// FROM, FROM + STEP, ... up to TO (TO itself when the steps land on it).
std::vector<double> RatesFrom(double from, double to, double step);

// The rounds played against one opponent at one rate.
struct Cell {
    double rate = 0;
    int wins = 0;
    int losses = 0;
    int timeOuts = 0;
    int rounds() const { return wins + losses + timeOuts; }
    double winRate() const { return rounds() == 0 ? 0 : static_cast<double>(wins) / rounds(); }
};

// One opponent's line of the table for one player, one cell per rate of the plan.
struct OpponentLine {
    Opponent opponent;
    game::Enemy enemy;  // as the game loaded it
    std::vector<Cell> cells;
    Player player = DuelTapper();
};

struct BalanceTable {
    std::vector<OpponentLine> lines;
};

// Plays the plan: a line for each opponent and player, the players of an opponent together.
// `progress` hears how many games (each the rounds of every rate) are done of how many.
BalanceTable RunBalance(
    const BalancePlan& plan,
    const std::function<void(std::size_t done, std::size_t total)>& progress = {});

// The lowest rate at which the win rate reaches `share` (0 to 1), read between the two rates
// around it as a straight line; none when no rate of the table reaches it.
std::optional<double> RateToWin(const OpponentLine& line, double share);

// One row per opponent, player and rate: mode, round, opponent id, its strength, the player, the
// rate, the counts and the win rate.
std::string TableCsv(const BalanceTable& table);

}  // namespace balance
