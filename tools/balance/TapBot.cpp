#include "balance/TapBot.h"

#include <algorithm>
#include <cmath>

namespace balance {

TapBot::TapBot(double tapsPerSecond, std::uint64_t seed, double jitter)
    : meanInterval_(1.0 / tapsPerSecond), jitter_(jitter), random_(seed) {
    // The thumb is already in its rhythm when the duel starts.
    nextTime_ = Interval();
}

double TapBot::Interval() {
    // Three uniform draws in [-1, 1] add up to a bell-shaped spread of standard deviation 1,
    // bounded at 3: close enough to a thumb, and the same numbers on every platform.
    double spread = 0;
    for (int i = 0; i < 3; ++i) {
        spread += random_.Range(-1.0f, 1.0f);
    }
    return meanInterval_ * (1 + jitter_ * spread);
}

std::int64_t TapBot::NextTapFrame(float frameSeconds) {
    const auto due = static_cast<std::int64_t>(std::ceil(nextTime_ / frameSeconds - 1e-9));
    const std::int64_t frame = std::max(due, lastFrame_ + 2);
    lastFrame_ = frame;
    nextTime_ += Interval();
    return frame;
}

}  // namespace balance
