/*
 * Turns a mean tap rate into whole frame numbers by keeping the next tap as a time in seconds and
 * rounding it up when asked.
 */
#include "balance/TapBot.h"

#include <algorithm>
#include <cmath>

namespace balance {

TapBot::TapBot(double tapsPerSecond, std::uint64_t seed, double jitter)
    : meanInterval_(1.0 / tapsPerSecond), jitter_(jitter), random_(seed) {
    // The thumb is already in its rhythm when the duel starts.
    nextTime_ = Interval();
}

double BellSpread(engine::Random& random) {
    double spread = 0;
    for (int i = 0; i < 3; ++i) {
        spread += random.Range(-1.0f, 1.0f);
    }
    return spread;
}

double TapBot::Interval() {
    return meanInterval_ * (1 + jitter_ * BellSpread(random_));
}

std::int64_t TapBot::NextTapFrame(float frameSeconds) {
    // The 1e-9 keeps a quotient that rounding left a hair above a whole number from costing
    // another frame.
    const auto due = static_cast<std::int64_t>(std::ceil(nextTime_ / frameSeconds - 1e-9));
    const std::int64_t frame = std::max(due, lastFrame_ + 2);
    lastFrame_ = frame;
    // Counts on from the unrounded time, so rounding up does not add up to a slower rate.
    nextTime_ += Interval();
    return frame;
}

void TapBot::TappedAt(std::int64_t frame, float frameSeconds) {
    lastFrame_ = frame;
    nextTime_ = static_cast<double>(frame) * frameSeconds + Interval();
}

}  // namespace balance
