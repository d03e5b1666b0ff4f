/*
 * Turns the balance table into two Markdown tables for reading in a terminal or a document. The
 * first has a row for each opponent with the rates needed for 50 % and 90 % of the rounds and the
 * rates where nothing but time-outs happened. The second reduces each limited mode to its hardest
 * opponent. A target that is never reached stays an empty optional until it is printed as "more
 * than" the highest rate played.
 */
#include "balance/BalanceSummary.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace balance {

namespace {

std::string RateText(const std::optional<double>& rate, double highest) {
    char text[64];
    if (!rate) {
        std::snprintf(text, sizeof text, "more than %g", highest);
    } else {
        std::snprintf(text, sizeof text, "%.1f", *rate);
    }
    return text;
}

// The rates at which every round timed out, as "2 to 3.5" (the first such run), or "".
std::string OnlyTimeOuts(const OpponentLine& line) {
    std::optional<double> first;
    std::optional<double> last;
    for (const Cell& cell : line.cells) {
        // A cell without rounds would also have equal counts, 0 and 0, so it is excluded first.
        const bool all = cell.rounds() > 0 && cell.timeOuts == cell.rounds();
        if (all) {
            // Keeps the start of the run while last moves on. Time-outs alone at 2, 2.5 and 3 but
            // not at 3.5 give "2 to 3"; a single rate gives "2 to 2".
            first = first.value_or(cell.rate);
            last = cell.rate;
        } else if (first) {
            break;
        }
    }
    if (!first) {
        return {};
    }
    char text[64];
    std::snprintf(text, sizeof text, "%g to %g", *first, *last);
    return text;
}

}  // namespace

std::string TableSummary(const BalanceTable& table) {
    if (table.lines.empty() || table.lines.front().cells.empty()) {
        return {};
    }
    // Read from the first line only, so all lines are expected to end at the same rate.
    const double highest = table.lines.front().cells.back().rate;
    const int games = table.lines.front().cells.front().rounds();
    std::string out = "Taps a second to win 50 % and 90 % of the rounds (" + std::to_string(games) +
                      " games at each rate):\n\n" +
                      "| Opponent | 50 % | 90 % | only time-outs at |\n|---|---|---|---|\n";
    for (const OpponentLine& line : table.lines) {
        out += "| " + ModeName(line.opponent.mode) + " round " +
               std::to_string(line.opponent.round) + " | " +
               RateText(RateToWin(line, 0.5), highest) + " | " +
               RateText(RateToWin(line, 0.9), highest) + " | " + OnlyTimeOuts(line) + " |\n";
    }

    // A mode is beaten by beating each of its opponents; the hardest one sets the pace.
    out += "\n| Mode (its hardest opponent) | 50 % | 90 % |\n|---|---|---|\n";
    for (const game::Mode mode : {game::Mode::Easy, game::Mode::Normal, game::Mode::Hard}) {
        // Starts at 0, not empty, because empty means out of reach and must stick. Opponents
        // needing 4.5 and 6 give 6; once one has no rate, the mode stays empty whatever follows.
        std::optional<double> half = 0;
        std::optional<double> most = 0;
        bool any = false;
        for (const OpponentLine& line : table.lines) {
            if (line.opponent.mode != mode) {
                continue;
            }
            any = true;
            const auto lineHalf = RateToWin(line, 0.5);
            const auto lineMost = RateToWin(line, 0.9);
            half = half && lineHalf ? std::optional(std::max(*half, *lineHalf)) : std::nullopt;
            most = most && lineMost ? std::optional(std::max(*most, *lineMost)) : std::nullopt;
        }
        // Without this check a mode with no opponents in the table would be listed as won at 0.0
        // taps.
        if (any) {
            out += "| " + ModeName(mode) + " | " + RateText(half, highest) + " | " +
                   RateText(most, highest) + " |\n";
        }
    }
    return out;
}

}  // namespace balance
