// The balance table: the rounds it plays on the real game, the rates it reads off, its CSV and
// chart, and that the table committed in docs/ is the one of today's tuning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/Logic/GameData.h"
#include "balance/BalanceChart.h"
#include "balance/BalanceTable.h"
#include "balance/RoundPlayer.h"
#include "support/Files.h"

namespace balance {
namespace {

using game::Mode;
using game::ResultState;

TEST(Balance, EveryOpponentIsTheOneOfItsModeAndRoundInEveryRound) {
    struct Case {
        Opponent opponent;
        int id;
        float power;
        float strongChance;
    };
    // Ids run on through the modes, three to each: Normal 3 is 3 + 3 = 6, Hard 2 is 6 + 2 = 8.
    // Endless keeps id 10 in both rounds while its strength grows. Easy 3 and Normal 1 share power
    // and strong chance, so only the id tells them apart.
    const Case cases[] = {
        {{Mode::Easy, 1}, 1, 0.002f, 0.2f},      {{Mode::Easy, 3}, 3, 0.003f, 0.5f},
        {{Mode::Normal, 1}, 4, 0.003f, 0.5f},    {{Mode::Normal, 3}, 6, 0.004f, 0.6f},
        {{Mode::Hard, 2}, 8, 0.004f, 0.5f},      {{Mode::Hard, 3}, 9, 0.005f, 0.6f},
        {{Mode::Endless, 1}, 10, 0.004f, 0.54f}, {{Mode::Endless, 30}, 10, 0.0055f, 0.8f},
    };
    // Fast rounds first: a won third round opens the next mode, and the next rounds must still
    // meet this opponent, not the next mode's.
    const double rates[] = {12, 12, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeName(c.opponent.mode) + " " + std::to_string(c.opponent.round));
        const auto outcomes = PlayRounds(c.opponent, DuelTapper(), rates, 3);
        // One outcome per rate, in the order of the rates. Without this check an empty result
        // would skip the loop below and pass.
        ASSERT_EQ(outcomes.size(), 3u);
        for (const RoundOutcome& outcome : outcomes) {
            EXPECT_EQ(outcome.enemy.Id, c.id);
            EXPECT_FLOAT_EQ(outcome.enemy.Power, c.power);
            EXPECT_FLOAT_EQ(outcome.enemy.StrongChance, c.strongChance);
        }
    }
}

TEST(Balance, TheRateDecidesTheRoundAgainstTheFirstOpponent) {
    // Two taps a second hold Easy's first opponent (who pulls about two a second's worth) but
    // never push it over in 30 seconds; twelve win every time.
    const double rates[] = {2, 12};
    // Three seeds, so that the result does not hang on one run of luck. Both rates are played in
    // one call: outcomes[0] is 2 taps a second, outcomes[1] is 12.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const auto outcomes = PlayRounds({Mode::Easy, 1}, DuelTapper(), rates, seed);
        EXPECT_EQ(outcomes[0].result, ResultState::TimeOut);
        EXPECT_EQ(outcomes[1].result, ResultState::Win);
    }
    // Hard's last opponent pulls harder than twelve taps a second push.
    const auto hard = PlayRounds({Mode::Hard, 3}, DuelTapper(), std::vector<double>{12}, 1);
    EXPECT_EQ(hard[0].result, ResultState::Lose);
}

// Three opponents, rates 3 and 7, three seeds from 11 on and the three standard players: 3 * 3 * 3
// = 27 games, each playing both rates. Tests below rely on these numbers and on this order of the
// opponents.
BalancePlan SmallPlan(int workers = 1) {
    return {{{Mode::Easy, 1}, {Mode::Hard, 1}, {Mode::Endless, 2}},
            {3, 7},
            3,
            11,
            StandardPlayers(),
            workers};
}

TEST(Balance, TheSameSeedsGiveTheSameTableToTheByteOnAnyNumberOfCores) {
    const std::string first = TableCsv(RunBalance(SmallPlan()));
    EXPECT_EQ(TableCsv(RunBalance(SmallPlan())), first);
    // Side by side, the games finish in another order.
    EXPECT_EQ(TableCsv(RunBalance(SmallPlan(4))), first);
    // More workers than the plan's 27 games, so some have nothing to do; the table must still be
    // the same.
    EXPECT_EQ(TableCsv(RunBalance(SmallPlan(40))), first);
    BalancePlan other = SmallPlan();
    other.firstSeed = 40;
    other.seeds = 6;
    EXPECT_NE(TableCsv(RunBalance(other)), first);
}

TEST(Balance, TheTableHasALinePerOpponentAndPlayerAndHearsOfEveryGame) {
    std::vector<std::size_t> heard;
    // The callback appends to a plain vector without a lock while two workers play, so this test
    // needs RunBalance to make its calls one at a time.
    const BalanceTable table = RunBalance(SmallPlan(2), [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 27u);
        heard.push_back(done);
    });
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 27u);
    // The counts may repeat or skip, but must not go back.
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    ASSERT_EQ(table.lines.size(), 9u);
    const char* names[] = {"duel", "average", "keen"};
    for (std::size_t i = 0; i < table.lines.size(); ++i) {
        EXPECT_EQ(table.lines[i].player.name, names[i % 3]);
        EXPECT_EQ(table.lines[i].opponent.mode, SmallPlan().opponents[i / 3].mode);
        for (const Cell& cell : table.lines[i].cells) {
            // One round per seed at each rate.
            EXPECT_EQ(cell.rounds(), 3);
        }
    }
    // Hard round 1 at 7 taps a second: the duel tapper eats every fist, the others do not.
    EXPECT_EQ(table.lines[3].cells[1].wins, 0);
    EXPECT_GT(table.lines[5].cells[1].wins, 0);
}

TEST(Balance, CsvHasARowForEveryOpponentAndRate) {
    BalanceTable table;
    // A cell is rate, wins, losses, timeouts. The rounds column is their sum and the win rate the
    // wins over it: {2.5, 1, 0, 3} gives 4 rounds and 0.250. No player is given here, and the row
    // must then say duel.
    table.lines.push_back(
        {{Mode::Easy, 1}, game::GameData::enemyData1[0], {{2, 0, 1, 3}, {2.5, 1, 0, 3}}});
    table.lines.push_back({{Mode::Hard, 2},
                           game::GameData::enemyData3[1],
                           {{2, 0, 4, 0}},
                           HazardPlayer("keen", 0.25, 0.05)});
    EXPECT_EQ(TableCsv(table),
              "mode,round,opponent,power,strong_chance,trash,player,taps_per_second,rounds,wins,"
              "losses,timeouts,win_rate\n"
              "Easy,1,1,0.002,0.2,0,duel,2,4,0,1,3,0.000\n"
              "Easy,1,1,0.002,0.2,0,duel,2.5,4,1,0,3,0.250\n"
              "Hard,2,8,0.004,0.5,3,keen,2,4,0,4,0,0.000\n");
}

// Each cell holds ten rounds, and those not won are timeouts, so 4 wins make a share of 0.4. Wins
// must stay within 0 to 10, or the timeouts turn negative.
OpponentLine LineOf(const std::vector<std::pair<double, int>>& winsOutOfTen) {
    OpponentLine line;
    for (const auto& [rate, wins] : winsOutOfTen) {
        line.cells.push_back({rate, wins, 0, 10 - wins});
    }
    return line;
}

TEST(Balance, RateToWinReadsBetweenTheRatesAroundIt) {
    const OpponentLine rising = LineOf({{2, 0}, {3, 4}, {4, 8}, {5, 10}});
    struct Case {
        // Only a reference, so the lines have to be named variables that outlive the cases.
        const OpponentLine& line;
        double share;
        std::optional<double> rate;
    };
    const OpponentLine flat = LineOf({{2, 0}, {3, 2}});
    const OpponentLine early = LineOf({{2, 6}, {3, 10}});
    // Noise: the first crossing counts, not a later one.
    const OpponentLine bumpy = LineOf({{2, 0}, {3, 6}, {4, 3}, {5, 9}});
    // Between two rates the share is taken as a straight line: 0.5 on rising lies between 0.4 at 3
    // and 0.8 at 4, so 3 + 0.1 / 0.4 = 3.25. flat never gets beyond 0.2 and has no answer. early
    // already wins 0.6 at its lowest rate, which is returned as it is, with nothing guessed below
    // it. bumpy crosses between 2 and 3, at 2 + 0.5 / 0.6.
    const Case cases[] = {
        {rising, 0.5, 3.25},       {rising, 0.9, 4.5}, {rising, 1.0, 5},          {rising, 0.4, 3},
        {flat, 0.5, std::nullopt}, {early, 0.5, 2},    {bumpy, 0.5, 2 + 5.0 / 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        const auto rate = RateToWin(c.line, c.share);
        // Comes before the values are compared: once both agree, a rate here means c.rate holds
        // one too.
        ASSERT_EQ(rate.has_value(), c.rate.has_value());
        if (rate) {
            EXPECT_NEAR(*rate, *c.rate, 1e-9);
        }
    }
}

TEST(Balance, RatesRunFromTheFirstToTheLastByTheStep) {
    const auto rates = RatesFrom(2, 12, 0.5);
    // Both ends count: 10 / 0.5 = 20 steps make 21 rates, and rates[7] is 2 + 7 * 0.5 = 5.5.
    ASSERT_EQ(rates.size(), 21u);
    EXPECT_EQ(rates.front(), 2);
    EXPECT_EQ(rates[7], 5.5);
    EXPECT_EQ(rates.back(), 12);
    // 0.1 has no exact binary form, so a rounding error in the steps must not drop the last rate
    // or add one after it.
    EXPECT_EQ(RatesFrom(1, 2, 0.1).size(), 11u);
    EXPECT_THROW(RatesFrom(2, 1, 0.5), std::invalid_argument);
    EXPECT_THROW(RatesFrom(2, 12, 0), std::invalid_argument);
}

// The search resumes one character after each hit, so overlapping hits count too.
std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
        ++count;
    }
    return count;
}

TEST(Balance, ChartDrawsALinePerOpponentInAPanelPerModeAndPlayer) {
    BalanceTable table;
    const std::vector<Cell> cells = {{2, 0, 0, 4}, {7, 4, 0, 0}};
    const std::vector<Cell> lost = {{2, 0, 4, 0}, {7, 0, 4, 0}};
    const Player players[] = {DuelTapper(), HazardPlayer("keen", 0.25, 0.05)};
    for (int round = 1; round <= 3; ++round) {
        for (const Player& player : players) {
            table.lines.push_back({{Mode::Normal, round}, {}, cells, player});
        }
    }
    for (int round = 1; round <= 5; ++round) {
        // The duel tapper loses from round 3 on and the keen player only round 5. That gives one
        // note for a run of rounds, "rounds 3 to 5", and one for a single round, "round 5".
        table.lines.push_back({{Mode::Endless, round}, {}, round < 3 ? cells : lost, players[0]});
        table.lines.push_back({{Mode::Endless, round}, {}, round < 5 ? cells : lost, players[1]});
    }
    const std::string svg = TableSvg(table);
    EXPECT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << svg;
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    // Normal has 3 rounds and Endless 5, each for two players: (3 + 5) * 2 = 16, lost rounds
    // included.
    EXPECT_EQ(Count(svg, "<polyline"), 16u);
    EXPECT_EQ(Count(svg, ">Normal</text>"), 2u);
    EXPECT_EQ(Count(svg, ">Endless</text>"), 2u);
    EXPECT_EQ(Count(svg, ">Easy</text>"), 0u) << "no panel for a mode the table does not have";
    EXPECT_EQ(Count(svg, ">round 3</text>"), 2u);
    EXPECT_EQ(Count(svg, ">rounds 3 to 5: under 50 % at every rate</text>"), 1u) << svg;
    EXPECT_EQ(Count(svg, ">round 5: under 50 % at every rate</text>"), 1u) << svg;
    EXPECT_EQ(Count(svg, ">duel only: taps the middle, nothing else</text>"), 1u);
    // The player holds seconds and a share, the chart shows milliseconds and percent: 0.25 becomes
    // 250 ms, 0.05 becomes 5 %.
    EXPECT_EQ(Count(svg, ">keen player: reacts in 250 ms, misses 5 % of fists</text>"), 1u);
    EXPECT_EQ(Count(svg, ">4 games at each rate."), 1u);
}

// The table in docs/ must be the one of the tuning in the code: same opponents, same strengths,
// the standard players, rates and games. (Run armwrestle-balance docs after changing the tuning.)
TEST(Balance, TheCommittedTableIsTheOneOfTodaysTuningAndPlayers) {
    const std::string csv =
        testsupport::ReadFile(std::string(ARMWRESTLE_TEST_DIR) + "/../../docs/balance.csv");
    ASSERT_FALSE(csv.empty());
    const BalancePlan plan = StandardPlan(100);
    std::istringstream in(csv);
    std::string row;
    // Skips the header.
    std::getline(in, row);
    std::size_t rows = 0;
    std::optional<double> averageEasyAtFive;
    // The loops must nest as the rows are written, opponent, then player, then rate, because each
    // row is compared with the next line of the file.
    for (const Opponent& opponent : plan.opponents) {
        // Rounds count from 1 and the arrays from 0. Endless has no array here; its opponent is
        // worked out from the round.
        const game::Enemy enemy = [&] {
            switch (opponent.mode) {
                case Mode::Easy:
                    return game::GameData::enemyData1[opponent.round - 1];
                case Mode::Normal:
                    return game::GameData::enemyData2[opponent.round - 1];
                case Mode::Hard:
                    return game::GameData::enemyData3[opponent.round - 1];
                default:
                    return game::GameData::EndlessEnemy(opponent.round);
            }
        }();
        for (const Player& player : plan.players) {
            for (const double rate : plan.rates) {
                ASSERT_TRUE(std::getline(in, row));
                ++rows;
                char expected[160];
                // Covers the columns up to the number of rounds. Wins, losses and timeouts are not
                // compared, since no game is played here. The closing comma keeps 100 rounds from
                // matching 1000.
                std::snprintf(expected, sizeof expected, "%s,%d,%d,%g,%g,%d,%s,%g,%d,",
                              ModeName(opponent.mode).c_str(), opponent.round, enemy.Id,
                              enemy.Power, enemy.StrongChance, enemy.TrashNumber,
                              player.name.c_str(), rate, plan.seeds);
                EXPECT_TRUE(row.starts_with(expected)) << row << " is not " << expected;
                // The rate is compared exactly, so the plan must contain precisely 5; otherwise
                // the value stays empty and the check after the loops fails.
                if (opponent.mode == Mode::Easy && opponent.round == 1 &&
                    player.name == "average" && rate == 5) {
                    // The win rate is the last column, after the last comma.
                    averageEasyAtFive = std::stod(row.substr(row.rfind(',') + 1));
                }
            }
        }
    }
    EXPECT_FALSE(std::getline(in, row)) << "more rows than opponents, players and rates: " << row;
    EXPECT_EQ(rows, plan.opponents.size() * plan.players.size() * plan.rates.size());
    ASSERT_TRUE(averageEasyAtFive.has_value());
    EXPECT_GT(*averageEasyAtFive, 0.5) << "an average player wins Easy round 1 at 5 taps a second";
}

}  // namespace
}  // namespace balance
