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
    if (vsyncTrusted_ && vsyncChecks_ < kVsyncProbeFrames) {
        // A vsync that does not block (a virtual display) would let the loop run flat out.
        vsyncSum_ += std::chrono::duration<double>(now - last_).count();
        if (++vsyncChecks_ == kVsyncProbeFrames &&
            vsyncSum_ / kVsyncProbeFrames < 0.75 * kFrameSeconds) {
            vsyncTrusted_ = false;
            deadline_ = now;
        }
    }
    if (!vsyncTrusted_) {
        deadline_ += frame;
        if (deadline_ < now - frame) {
            deadline_ = now;  // fell behind: do not rush to catch up
        } else if (deadline_ > now) {
            std::this_thread::sleep_until(deadline_);
            now = Clock::now();
        }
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
