#include "Platform/Web/PixelRatio.h"

#include <algorithm>

namespace web {

namespace {

constexpr double kStep = 0.5;
constexpr double kLowest = 1;
// Frames are measured half a second at a time: long enough to ride out one slow frame (a
// picture made), short enough that a slow device is eased within a second.
constexpr double kWindowMilliseconds = 500;
// A window whose mean frame is this much longer than the display's runs long (at 60 Hz, under
// 46 frames a second); two in a row lower the ratio.
constexpr double kLongFactor = 1.3;
constexpr int kLongWindowsToLower = 2;
// Within this much of the display's rate, frames are short; so long in a row raises the ratio.
constexpr double kShortFactor = 1.1;
constexpr double kFirstRaiseMilliseconds = 4000;
constexpr double kLongestRaiseMilliseconds = 64000;
// A lowering this soon after a raise means the raise was too much.
constexpr double kRaiseProvedMilliseconds = 5000;
// The window after a change is the resize's own (new buffers, pictures drawn afresh).
constexpr int kSettleWindows = 1;

}  // namespace

void PixelRatio::StartWindow() {
    windowMilliseconds_ = 0;
    windowFrames_ = 0;
}

bool PixelRatio::Frame(double milliseconds, double deviceRatio) {
    if (deviceRatio != deviceRatio_) {
        // A new screen or zoom: sharp again, and quick to try.
        deviceRatio_ = deviceRatio;
        const double before = ratio_;
        ratio_ = deviceRatio;
        longWindows_ = 0;
        shortMilliseconds_ = 0;
        raiseAfter_ = kFirstRaiseMilliseconds;
        sinceRaise_ = -1;
        settleWindows_ = kSettleWindows;
        StartWindow();
        return ratio_ != before;
    }
    if (paused_ || milliseconds <= 0) {
        paused_ = false;
        return false;
    }
    if (sinceRaise_ >= 0) {
        sinceRaise_ += milliseconds;
    }
    windowMilliseconds_ += milliseconds;
    ++windowFrames_;
    if (windowMilliseconds_ < kWindowMilliseconds) {
        return false;
    }
    const double mean = windowMilliseconds_ / windowFrames_;
    const double length = windowMilliseconds_;
    StartWindow();
    if (settleWindows_ > 0) {
        --settleWindows_;
        return false;
    }
    period_ = std::min(period_, mean);
    const double lowest = std::min(kLowest, deviceRatio_);
    if (mean > period_ * kLongFactor) {
        shortMilliseconds_ = 0;
        if (++longWindows_ < kLongWindowsToLower || ratio_ <= lowest) {
            return false;
        }
        longWindows_ = 0;
        if (sinceRaise_ >= 0 && sinceRaise_ < kRaiseProvedMilliseconds) {
            raiseAfter_ = std::min(raiseAfter_ * 2, kLongestRaiseMilliseconds);
        }
        sinceRaise_ = -1;
        ratio_ = std::max(lowest, ratio_ - kStep);
        settleWindows_ = kSettleWindows;
        return true;
    }
    longWindows_ = 0;
    if (mean > period_ * kShortFactor) {
        shortMilliseconds_ = 0;
        return false;
    }
    shortMilliseconds_ += length;
    if (shortMilliseconds_ < raiseAfter_ || ratio_ >= deviceRatio_) {
        return false;
    }
    shortMilliseconds_ = 0;
    ratio_ = std::min(deviceRatio_, ratio_ + kStep);
    sinceRaise_ = 0;
    settleWindows_ = kSettleWindows;
    return true;
}

}  // namespace web
