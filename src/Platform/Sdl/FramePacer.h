#pragma once

#include <chrono>

namespace sdl {

// Keeps the loop at 60 frames a second without spinning: when the display's vsync really
// paces the presents it is trusted, otherwise the loop sleeps until the next frame is due.
// Also measures the real frame time and the frame rate.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit FramePacer(bool vsync);

    // After a present: waits as needed; returns the seconds since the previous frame ended.
    double FrameDone();
    // Starts timing afresh (after the window was hidden).
    void Restart();
    // Frames a second over the last measuring window (two seconds), 0 before the first one.
    double framesPerSecond() const { return framesPerSecond_; }
    // True once, whenever a new measurement is ready.
    bool TakeMeasurement();

  private:
    bool vsyncTrusted_;
    int vsyncChecks_ = 0;
    int earlyFrames_ = 0;
    Clock::time_point last_;
    Clock::time_point deadline_;
    Clock::time_point windowStart_;
    int windowFrames_ = 0;
    double framesPerSecond_ = 0;
    bool measured_ = false;
};

}  // namespace sdl
