#include "Platform/Sdl/FramePacer.h"

#include <thread>

namespace sdl {

namespace {

constexpr int kVsyncProbeFrames = 60;
constexpr double kMeasureSeconds = 2;

}  // namespace

FramePacer::FramePacer(bool vsync) : vsyncTrusted_(vsync) {
    Restart();
}

void FramePacer::Restart() {
    last_ = Clock::now();
    deadline_ = last_;
    windowStart_ = last_;
    windowFrames_ = 0;
}

double FramePacer::FrameDone() {
    const auto frame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    auto now = Clock::now();
    // A present that returns well within a frame did not wait for the display.
    const bool early = now - last_ < frame * 3 / 4;
    if (vsyncChecks_ < kVsyncProbeFrames) {
        earlyFrames_ += early ? 1 : 0;
        if (++vsyncChecks_ == kVsyncProbeFrames && earlyFrames_ > kVsyncProbeFrames / 2) {
            vsyncTrusted_ = false;  // a virtual display: its vsync does not pace
        }
    }
    if (!vsyncTrusted_ || early) {
        deadline_ += frame;
        if (deadline_ <= now) {
            deadline_ = now;  // late: the schedule starts again from here, no rushing to catch up
        } else {
            std::this_thread::sleep_until(deadline_);
            now = Clock::now();
        }
    } else {
        deadline_ = now;
    }
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    ++windowFrames_;
    const double window = std::chrono::duration<double>(now - windowStart_).count();
    if (window >= kMeasureSeconds) {
        framesPerSecond_ = windowFrames_ / window;
        windowFrames_ = 0;
        windowStart_ = now;
        measured_ = true;
    }
    return seconds;
}

bool FramePacer::TakeMeasurement() {
    const bool ready = measured_;
    measured_ = false;
    return ready;
}

}  // namespace sdl
