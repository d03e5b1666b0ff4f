/*
 * Turns a finished table into Markdown text: one row per mode and player for Easy, Normal and
 * Hard, then a separate grid for Endless. Players and LinesOf pick out pointers into the table,
 * RateToWin reads the needed rate from each line, and RateText prints it. The pointers are good
 * only while the table lives and its lines stay put. The code counts on what RunBalance produces:
 * the same rising rates in every line.
 */
#include "balance/BalanceSummary.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace balance {

namespace {

// An empty rate means the share was not reached even at the fastest rate played, so with a highest
// of 12 it prints "over 12".
std::string RateText(const std::optional<double>& rate, double highest) {
    char text[64];
    if (!rate) {
        std::snprintf(text, sizeof text, "over %g", highest);
    } else {
        std::snprintf(text, sizeof text, "%.1f", *rate);
    }
    return text;
}

// "3.5 / 4.4": to win half and nine in ten of the rounds.
std::string Needs(const OpponentLine& line, double highest) {
    return RateText(RateToWin(line, 0.5), highest) + " / " +
           RateText(RateToWin(line, 0.9), highest);
}

// The players in the table's order.
std::vector<const Player*> Players(const BalanceTable& table) {
    // Players are told apart by name alone, and the first line with a new name supplies the
    // pointer. Two players sharing a name would be merged into one row.
    std::vector<const Player*> players;
    for (const OpponentLine& line : table.lines) {
        const bool known = std::any_of(players.begin(), players.end(), [&](const Player* p) {
            return p->name == line.player.name;
        });
        if (!known) {
            players.push_back(&line.player);
        }
    }
    return players;
}

// Keeps the table's line order, which the Endless reach in TableSummary depends on.
std::vector<const OpponentLine*> LinesOf(const BalanceTable& table, game::Mode mode,
                                         const Player& player) {
    std::vector<const OpponentLine*> lines;
    for (const OpponentLine& line : table.lines) {
        if (line.opponent.mode == mode && line.player.name == player.name) {
            lines.push_back(&line);
        }
    }
    return lines;
}

// A mode is beaten by beating each of its opponents; the hardest one sets the pace.
std::optional<double> WholeMode(const std::vector<const OpponentLine*>& lines, double share) {
    // Starts at 0 so that the first line's rate wins the maximum. No lines at all would give 0,
    // which is why TableSummary skips empty sets first.
    std::optional<double> pace = 0;
    for (const OpponentLine* line : lines) {
        const auto rate = RateToWin(*line, share);
        // Needs of 3.5, 4.2 and 5.1 give 5.1. Once one opponent has no rate, pace stays empty
        // whatever follows, and the mode prints as "over" the highest rate.
        pace = pace && rate ? std::optional(std::max(*pace, *rate)) : std::nullopt;
    }
    return pace;
}

}  // namespace

std::string TableSummary(const BalanceTable& table) {
    // The calls to front() and back() below need at least one line with at least one cell.
    if (table.lines.empty() || table.lines.front().cells.empty()) {
        return {};
    }
    // Rates rise within a line, so the last cell holds the fastest, and the first line speaks for
    // all of them.
    const double highest = table.lines.front().cells.back().rate;
    // Each game plays every rate once, so any cell's count is the number of games per rate.
    const int games = table.lines.front().cells.front().rounds();
    const auto players = Players(table);
    std::string out = "Taps a second to win 50 % / 90 % of the rounds (" + std::to_string(games) +
                      " games at each rate):\n\n" +
                      "| Mode | Player | round 1 | round 2 | round 3 | the whole mode |\n" +
                      "|---|---|---|---|---|---|\n";
    for (const game::Mode mode : {game::Mode::Easy, game::Mode::Normal, game::Mode::Hard}) {
        for (const Player* player : players) {
            const auto lines = LinesOf(table, mode, *player);
            if (lines.empty()) {
                continue;
            }
            out += "| " + ModeName(mode) + " | " + PlayerTitle(*player) + " |";
            for (int round = 1; round <= 3; ++round) {
                const auto line = std::find_if(lines.begin(), lines.end(), [round](auto* l) {
                    return l->opponent.round == round;
                });
                out +=
                    " " + (line == lines.end() ? std::string("-") : Needs(**line, highest)) + " |";
            }
            out += " " + RateText(WholeMode(lines, 0.5), highest) + " / " +
                   RateText(WholeMode(lines, 0.9), highest) + " |\n";
        }
    }

    // Endless has no end: some of its rounds, and how far the fastest rate of the table goes.
    const int shown[] = {1, 2, 3, 5, 10, 15, 20, 30};
    // Collected apart from the output so that the heading is written only if some player has
    // Endless lines.
    std::string endless;
    for (const Player* player : players) {
        const auto lines = LinesOf(table, game::Mode::Endless, *player);
        if (lines.empty()) {
            continue;
        }
        endless += "| " + PlayerTitle(*player) + " |";
        for (const int round : shown) {
            const auto line = std::find_if(lines.begin(), lines.end(),
                                           [round](auto* l) { return l->opponent.round == round; });
            endless +=
                " " + (line == lines.end() ? std::string("-") : Needs(**line, highest)) + " |";
        }
        // Counts an unbroken run from round 1 at the fastest rate. If rounds 1 to 7 are won at
        // least half the time, round 8 at 0.45 and round 9 at 0.55, the reach is 7. A missing
        // round ends the run too.
        int reach = 0;
        for (const OpponentLine* line : lines) {
            if (line->opponent.round != reach + 1 || line->cells.back().winRate() < 0.5) {
                break;
            }
            reach = line->opponent.round;
        }
        endless +=
            " " + (reach == 0 ? std::string("none") : "round " + std::to_string(reach)) + " |\n";
    }
    if (!endless.empty()) {
        char highestText[32];
        std::snprintf(highestText, sizeof highestText, "%g", highest);
        out += "\n| Endless | round";
        for (const int round : shown) {
            // The heading already ends in "round", so the first number needs only a space before
            // it.
            out += (round == shown[0] ? " " : " | round ") + std::to_string(round);
        }
        // The separator has ten columns: the player, the eight rounds in shown, and the reach.
        // Changing shown means changing it as well.
        out += std::string(" | won half the time at ") + highestText +
               " taps a second up to |\n|---|---|---|---|---|---|---|---|---|---|\n" + endless;
    }
    return out;
}

}  // namespace balance
