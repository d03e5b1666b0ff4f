/*
 * Counts frames between caller-supplied times and averages them whenever a window fills.
 */
#include "Platform/Web/FrameRate.h"

namespace web {

namespace {

constexpr double kWindowMilliseconds = 2000;

}  // namespace

bool FrameRate::Count(double milliseconds) {
    if (windowStart_ < 0) {
        // The first frame only starts the clock; counting it would overstate the rate.
        windowStart_ = milliseconds;
        return false;
    }
    ++frames_;
    const double elapsed = milliseconds - windowStart_;
    if (elapsed < kWindowMilliseconds) {
        return false;
    }
    // Uses the real elapsed time, which can overshoot: 100 frames in 2500 ms give 40.
    framesPerSecond_ = frames_ * 1000.0 / elapsed;
    frames_ = 0;
    windowStart_ = milliseconds;
    return true;
}

}  // namespace web
