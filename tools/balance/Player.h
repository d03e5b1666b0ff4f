#pragma once

#include <string>
#include <vector>

namespace balance {

// Who plays the rounds. The duel tapper taps the middle of the screen and nothing else, as a
// player who never looks up from the arms. The others play the hazards as a person does: each
// fist is tapped a reaction time after it flies in (drawn anew for each fist, and some fists go
// unseen), the bull's-eye a reaction time after it shows, and every other tap goes to the table
// where no bottle or mug is flying.
struct Player {
    std::string name;  // "duel", "average", "keen": the table's player column
    bool playsHazards = false;
    double reaction = 0;   // seconds, the mean; each draw is within 60 % of it
    double missShare = 0;  // 0 to 1: the share of fists never seen
};

constexpr double kAverageReaction = 0.4;
constexpr double kAverageMisses = 0.2;
constexpr double kKeenReaction = 0.25;
constexpr double kKeenMisses = 0.05;

Player DuelTapper();
Player HazardPlayer(std::string name, double reaction, double missShare);

// The three players of the committed table, slowest first.
std::vector<Player> StandardPlayers(double averageReaction = kAverageReaction,
                                    double averageMisses = kAverageMisses,
                                    double keenReaction = kKeenReaction,
                                    double keenMisses = kKeenMisses);

// "duel only", "average player", "keen player": how the chart and the summary name them.
std::string PlayerTitle(const Player& player);

}  // namespace balance
