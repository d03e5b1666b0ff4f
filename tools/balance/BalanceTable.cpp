/*
 * Plays a plan and holds the arithmetic on its results. RunBalance numbers the games, hands them
 * to RunJobs, and tallies the flat list of outcomes into one line per opponent and player, with
 * one cell per rate. RateToWin and TableCsv then read those lines without changing them. The
 * numbering of the games and the tallying loops must follow the same order, or results land in the
 * wrong cells.
 */
#include "balance/BalanceTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "balance/RoundPlayer.h"
#include "balance/Workers.h"

namespace balance {

// The values fill BalancePlan by position, so they must follow its field order; the bare 1 is
// firstSeed.
BalancePlan StandardPlan(int seeds) {
    constexpr int kEndlessRounds = 30;
    return {EveryOpponent(kEndlessRounds),
            RatesFrom(2, 12, 0.5),
            seeds,
            1,
            StandardPlayers(),
            EveryCore()};
}

std::vector<double> RatesFrom(double from, double to, double step) {
    // Written as negated comparisons so that a FROM or STEP that is not a number is refused too.
    if (!(step > 0) || !(from > 0) || to < from) {
        throw std::invalid_argument("balance: rates need 0 < FROM <= TO and STEP > 0");
    }
    // The tiny addend before flooring saves the last rate from rounding: (0.3 - 0.1) / 0.1 comes
    // out just under 2, and would otherwise lose 0.3. From 2 to 12 by 0.5 gives 20 steps and so 21
    // rates.
    std::vector<double> rates;
    // Counted in steps, so 0.1 steps do not drift past TO.
    const auto steps = static_cast<int>(std::floor((to - from) / step + 1e-9));
    for (int i = 0; i <= steps; ++i) {
        rates.push_back(from + i * step);
    }
    return rates;
}

BalanceTable RunBalance(const BalancePlan& plan,
                        const std::function<void(std::size_t, std::size_t)>& progress) {
    // A negative count becomes 0 here, as converting it to an unsigned type would make it
    // enormous.
    const std::size_t seeds = static_cast<std::size_t>(std::max(plan.seeds, 0));
    const std::size_t players = plan.players.size();
    // Game j: opponent j / (players * seeds), player j / seeds % players, seed j % seeds.
    const std::size_t games = plan.opponents.size() * players * seeds;
    const std::vector<RoundOutcome> rounds = RunJobs(
        games, plan.rates.size(), plan.workers,
        [&](std::size_t j) {
            // With 3 players and 100 seeds, game 742 is opponent 2, player 7 % 3 = 1 and seed
            // offset 42. Every opponent and player thus meets the same seeds.
            return PlayRounds(plan.opponents[j / (players * seeds)],
                              plan.players[j / seeds % players], plan.rates,
                              plan.firstSeed + j % seeds);
        },
        progress);

    BalanceTable table;
    // Runs through the outcomes once: opponent, player, seed, then rate fastest of all, matching
    // the game numbers with each game's rates side by side.
    std::size_t next = 0;
    for (const Opponent& opponent : plan.opponents) {
        for (const Player& player : plan.players) {
            OpponentLine line{opponent, {}, {}, player};
            for (const double rate : plan.rates) {
                line.cells.push_back({rate, 0, 0, 0});
            }
            for (std::size_t s = 0; s < seeds; ++s) {
                for (Cell& cell : line.cells) {
                    const RoundOutcome& outcome = rounds[next++];
                    switch (outcome.result) {
                        case game::ResultState::Win:
                            ++cell.wins;
                            break;
                        case game::ResultState::Lose:
                            ++cell.losses;
                            break;
                        case game::ResultState::TimeOut:
                            ++cell.timeOuts;
                            break;
                    }
                    // Overwritten by each outcome, so the last one stays; with no seeds it keeps
                    // its default.
                    line.enemy = outcome.enemy;
                }
            }
            table.lines.push_back(std::move(line));
        }
    }
    return table;
}

std::optional<double> RateToWin(const OpponentLine& line, double share) {
    const auto& cells = line.cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const double here = cells[i].winRate();
        if (here < share) {
            continue;
        }
        // The first rate already suffices, and with no slower one to draw a line from, it is the
        // answer even if less would do.
        if (i == 0) {
            return cells[0].rate;
        }
        const double before = cells[i - 1].winRate();
        // All earlier cells fell short, so before < share <= here and the divisor is above zero. A
        // win rate of 0.4 at 3 taps and 0.6 at 3.5 gives t = 0.5 for a share of 0.5, so 3.25.
        const double t = (share - before) / (here - before);
        return cells[i - 1].rate + t * (cells[i].rate - cells[i - 1].rate);
    }
    return std::nullopt;
}

std::string TableCsv(const BalanceTable& table) {
    std::string csv =
        "mode,round,opponent,power,strong_chance,trash,player,taps_per_second,rounds,wins,"
        "losses,timeouts,win_rate\n";
    char row[256];
    for (const OpponentLine& line : table.lines) {
        for (const Cell& cell : line.cells) {
            // The arguments must keep the order of the heading above, and a row must fit in 255
            // characters with its newline, because snprintf cuts off the rest.
            std::snprintf(row, sizeof row, "%s,%d,%d,%g,%g,%d,%s,%g,%d,%d,%d,%d,%.3f\n",
                          ModeName(line.opponent.mode).c_str(), line.opponent.round, line.enemy.Id,
                          line.enemy.Power, line.enemy.StrongChance, line.enemy.TrashNumber,
                          line.player.name.c_str(), cell.rate, cell.rounds(), cell.wins,
                          cell.losses, cell.timeOuts, cell.winRate());
            csv += row;
        }
    }
    return csv;
}

}  // namespace balance
