/*
 * Plays each opponent of a plan at every rate and seed and tallies wins, losses and time-outs in
 * one cell per rate. PlayRounds supplies the outcomes of one seeded game in the order of the
 * plan's rates, so an index means the same rate in the plan, the outcomes and a line's cells.
 * RateToWin and TableCsv only read those counts afterwards.
 */
#include "balance/BalanceTable.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "balance/RoundPlayer.h"

namespace balance {

BalancePlan StandardPlan(int seeds) {
    constexpr int kEndlessRounds = 30;
    return {EveryOpponent(kEndlessRounds), RatesFrom(2, 12, 0.5), seeds, 1};
}

std::vector<double> RatesFrom(double from, double to, double step) {
    // The comparisons are negated so that a NaN step or start is refused too. Rates must be above
    // 0 because TapBot divides by them.
    if (!(step > 0) || !(from > 0) || to < from) {
        throw std::invalid_argument("balance: rates need 0 < FROM <= TO and STEP > 0");
    }
    std::vector<double> rates;
    // Counted in steps, so 0.1 steps do not drift past TO.
    const auto steps = static_cast<int>(std::floor((to - from) / step + 1e-9));
    // Both ends count: 2 to 12 by 0.5 is 20 steps and so 21 rates. The small 1e-9 rescues
    // quotients such as (2.3 - 2) / 0.1, which comes out just under 3 and would lose the last
    // rate.
    for (int i = 0; i <= steps; ++i) {
        rates.push_back(from + i * step);
    }
    return rates;
}

BalanceTable RunBalance(const BalancePlan& plan,
                        const std::function<void(const OpponentLine&)>& progress) {
    BalanceTable table;
    for (const Opponent& opponent : plan.opponents) {
        OpponentLine line{opponent, {}, {}};
        for (const double rate : plan.rates) {
            line.cells.push_back({rate, 0, 0, 0});
        }
        for (int s = 0; s < plan.seeds; ++s) {
            // A seed is one game that plays all rates in turn; firstSeed 1 with 3 seeds plays
            // games 1, 2 and 3.
            const auto outcomes = PlayRounds(opponent, plan.rates, plan.firstSeed + s);
            for (std::size_t i = 0; i < outcomes.size(); ++i) {
                Cell& cell = line.cells[i];
                switch (outcomes[i].result) {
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
                // Overwritten by every round, so the enemy of the last one stays in the line.
                line.enemy = outcomes[i].enemy;
            }
        }
        // Has to come before the move below, which empties the line.
        if (progress) {
            progress(line);
        }
        table.lines.push_back(std::move(line));
    }
    return table;
}

std::optional<double> RateToWin(const OpponentLine& line, double share) {
    const auto& cells = line.cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const double here = cells[i].winRate();
        // The first cell to reach the share decides, even if a later rate does worse.
        if (here < share) {
            continue;
        }
        // Nothing lies below the lowest rate to draw a line from, so that rate itself is the
        // answer.
        if (i == 0) {
            return cells[0].rate;
        }
        const double before = cells[i - 1].winRate();
        // The cell before fell short of the share, so the divisor is above 0. With 40 % at 4 taps
        // and 60 % at 4.5, a share of 0.5 gives t = 0.5 and a rate of 4.25.
        const double t = (share - before) / (here - before);
        return cells[i - 1].rate + t * (cells[i].rate - cells[i - 1].rate);
    }
    return std::nullopt;
}

std::string TableCsv(const BalanceTable& table) {
    std::string csv =
        "mode,round,opponent,power,strong_chance,trash,taps_per_second,rounds,wins,losses,"
        "timeouts,win_rate\n";
    char row[256];
    for (const OpponentLine& line : table.lines) {
        for (const Cell& cell : line.cells) {
            std::snprintf(row, sizeof row, "%s,%d,%d,%g,%g,%d,%g,%d,%d,%d,%d,%.3f\n",
                          ModeName(line.opponent.mode).c_str(), line.opponent.round, line.enemy.Id,
                          line.enemy.Power, line.enemy.StrongChance, line.enemy.TrashNumber,
                          cell.rate, cell.rounds(), cell.wins, cell.losses, cell.timeOuts,
                          cell.winRate());
            csv += row;
        }
    }
    return csv;
}

}  // namespace balance
