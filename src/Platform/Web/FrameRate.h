#pragma once

namespace web {

// The frame rate of the browser's loop, measured over two seconds at a time (for --show-fps).
class FrameRate {
  public:
    // A frame was shown at `milliseconds`; true when a new measurement is ready.
    bool Count(double milliseconds);
    double framesPerSecond() const { return framesPerSecond_; }

  private:
    double windowStart_ = -1;
    int frames_ = 0;
    double framesPerSecond_ = 0;
};

}  // namespace web
