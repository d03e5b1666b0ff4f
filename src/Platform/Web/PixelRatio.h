#pragma once

namespace web {

// How many canvas pixels a point the page draws: the device's own where the browser keeps up,
// half a pixel less at a time where frames run long (a slow GPU, or none), and half a pixel
// more again once frames have been short for a while. A raise that proves too much is undone,
// and the next one waits twice as long, so the ratio settles instead of flapping.
class PixelRatio {
  public:
    // A frame was shown `milliseconds` after the one before, with the device at
    // `deviceRatio`; true when the ratio to draw at changed.
    bool Frame(double milliseconds, double deviceRatio);
    // Frames stopped for a while (a hidden tab): the next interval is no frame's.
    void Pause() { paused_ = true; }
    double ratio() const { return ratio_; }

  private:
    void StartWindow();

    double deviceRatio_ = 0;
    double ratio_ = 1;
    // The display's own frame interval: the shortest window's mean seen so far.
    double period_ = 1000.0 / 60;
    double windowMilliseconds_ = 0;
    int windowFrames_ = 0;
    int longWindows_ = 0;
    double shortMilliseconds_ = 0;
    double raiseAfter_ = 0;
    double sinceRaise_ = -1;
    int settleWindows_ = 0;
    bool paused_ = false;
};

}  // namespace web
