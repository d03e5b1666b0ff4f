// The players of the balance table on the real game: what each one does with the fists, the
// bull's-eye and the trash, and that its reaction time and its misses are the ones asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/RoundPlayer.h"

namespace balance {
namespace {

using game::Mode;

// The hazards met and handled over `games` games of one round each.
struct Tally {
    int rounds = 0;
    int wins = 0;
    int fists = 0;
    int cancels = 0;
    int landings = 0;
    int bullsEyes = 0;
    int strikes = 0;
    int trashHits = 0;

    double cancelShare() const { return fists == 0 ? 0 : static_cast<double>(cancels) / fists; }
    std::string Told() const {
        return std::to_string(wins) + " of " + std::to_string(rounds) + " won; " +
               std::to_string(cancels) + " of " + std::to_string(fists) + " fists cancelled, " +
               std::to_string(landings) + " landed; " + std::to_string(strikes) + " of " +
               std::to_string(bullsEyes) + " bull's-eyes struck; " + std::to_string(trashHits) +
               " taps on trash";
    }
};

Tally Play(const Opponent& opponent, const Player& player, double rate, int games) {
    Tally tally;
    const double rates[] = {rate};
    for (int seed = 1; seed <= games; ++seed) {
        for (const RoundOutcome& round : PlayRounds(opponent, player, rates, seed)) {
            ++tally.rounds;
            tally.wins += round.result == game::ResultState::Win ? 1 : 0;
            tally.fists += round.fists;
            tally.cancels += round.cancels;
            tally.landings += round.landings;
            tally.bullsEyes += round.bullsEyes;
            tally.strikes += round.strikes;
            tally.trashHits += round.trashHits;
        }
    }
    return tally;
}

TEST(Player, EachPlaysTheHazardsOfAHardRoundAsItIsMeantTo) {
    struct Case {
        Player player;
        double fewestCancelled;  // shares of the fists that flew in
        double mostCancelled;
        bool strikes;      // every bull's-eye shown but perhaps the last of a round
        bool missesTrash;  // never a tap on a flying item
    };
    // Hard round 2: three fists at speed 1.4 (0.57 s to tap one away) and three items.
    const Case cases[] = {
        // The middle of the screen is now and then where a fist flies in.
        {DuelTapper(), 0, 0.2, false, false},
        {HazardPlayer("average", kAverageReaction, kAverageMisses), 0.6, 0.85, true, true},
        {HazardPlayer("keen", kKeenReaction, kKeenMisses), 0.88, 1, true, true},
        // Slower than the flight (2 s, never under 0.8): no fist is tapped away but by chance (a
        // fist in front of the bull's-eye), the bull's-eye still is struck.
        {HazardPlayer("slow", 2.0, 0), 0, 0.05, true, true},
        {HazardPlayer("blind to fists", 0.1, 1), 0, 0.05, true, true},
        {HazardPlayer("quick", 0.15, 0), 0.95, 1, true, true},
    };
    for (const Case& c : cases) {
        const Tally tally = Play({Mode::Hard, 2}, c.player, 7, 6);
        SCOPED_TRACE(c.player.name + ": " + tally.Told());
        ASSERT_GT(tally.fists, 20);
        // A flight the result cuts short neither lands nor is cancelled.
        EXPECT_LE(tally.cancels + tally.landings, tally.fists);
        EXPECT_GE(tally.cancels + tally.landings, tally.fists - 3 * tally.rounds);
        EXPECT_GE(tally.cancelShare(), c.fewestCancelled);
        EXPECT_LE(tally.cancelShare(), c.mostCancelled);
        if (c.strikes) {
            EXPECT_GE(tally.bullsEyes, tally.rounds);
            EXPECT_GE(tally.strikes, tally.bullsEyes - tally.rounds);
        } else {
            EXPECT_EQ(tally.strikes, 0) << "the middle of the screen is not on the head";
        }
        if (c.missesTrash) {
            EXPECT_EQ(tally.trashHits, 0);
        } else {
            EXPECT_GT(tally.trashHits, 0) << "items fly through the middle of the screen";
        }
    }
}

TEST(Player, TapsAroundTheTrashWhereItFliesThickest) {
    // Endless round 20: six items, five fists.
    const Tally keen =
        Play({Mode::Endless, 20}, HazardPlayer("keen", kKeenReaction, kKeenMisses), 8, 4);
    SCOPED_TRACE(keen.Told());
    EXPECT_EQ(keen.trashHits, 0);
}

TEST(Player, AnAverageOneWinsEasysFirstRoundAtFiveTapsASecondInMostGames) {
    const Tally average =
        Play({Mode::Easy, 1}, HazardPlayer("average", kAverageReaction, kAverageMisses), 5, 10);
    SCOPED_TRACE(average.Told());
    EXPECT_GT(average.wins, average.rounds / 2);
    // Easy has no hazards: nothing to cancel, strike or miss.
    EXPECT_EQ(average.fists + average.bullsEyes + average.trashHits, 0);
}

TEST(Player, TheStandardPlayersAreTheDuelTapperAndTheAverageAndKeenOnes) {
    const auto players = StandardPlayers();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_FALSE(players[0].playsHazards);
    EXPECT_EQ(players[1].name, "average");
    EXPECT_DOUBLE_EQ(players[1].reaction, 0.4);
    EXPECT_DOUBLE_EQ(players[1].missShare, 0.2);
    EXPECT_EQ(players[2].name, "keen");
    EXPECT_DOUBLE_EQ(players[2].reaction, 0.25);
    EXPECT_DOUBLE_EQ(players[2].missShare, 0.05);
    EXPECT_THROW(HazardPlayer("x", 0, 0.1), std::invalid_argument);
    EXPECT_THROW(HazardPlayer("x", 0.3, 1.5), std::invalid_argument);
    EXPECT_THROW(HazardPlayer("x", 0.3, -0.1), std::invalid_argument);
}

}  // namespace
}  // namespace balance
