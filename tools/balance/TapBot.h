#pragma once

#include <cstdint>

#include "Engine/Random.h"

namespace balance {

// A person's spread around a mean: three uniform draws in [-1, 1] add up to a bell of standard
// deviation 1, bounded at 3. Close enough to a thumb or an eye, and the same numbers on every
// platform.
double BellSpread(engine::Random& random);

// A thumb tapping at a steady mean rate with a person's unevenness: every interval between two
// taps is the mean one stretched or shortened at random, by 20 % of it on average and never by
// more than 60 %. Seeded, so a table can be made again to the byte.
class TapBot {
  public:
    static constexpr double kJitter = 0.2;

    TapBot(double tapsPerSecond, std::uint64_t seed, double jitter = kJitter);

    // The frame of the next tap, counted from 0 (the first frame of the duel) in frames of
    // `frameSeconds`. A tap is down in one frame and up in the next, so two taps are at least two
    // frames apart; a thumb that falls behind that way does not hurry to catch up.
    std::int64_t NextTapFrame(float frameSeconds);

    // The thumb left its rhythm for a tap at `frame` (a fist, the bull's-eye): its next tap is an
    // interval after that one. NextTapFrame gives it.
    void TappedAt(std::int64_t frame, float frameSeconds);

  private:
    double Interval();

    double meanInterval_;
    double jitter_;
    engine::Random random_;
    double nextTime_ = 0;
    std::int64_t lastFrame_ = -2;
};

}  // namespace balance
