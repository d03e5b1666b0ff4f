#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sdl {

// Each frame's time as the window ran it, kept in memory while the game runs (a frame writes
// nothing and takes no heap block) and written out at its end: how evenly frames come.
class FrameTimeLog {
  public:
    struct Frame {
        float intervalMs = 0;    // since the frame before ended, as the player sees it
        float workMs = 0;        // the frame's own: input, logic, drawing and present, no waiting
        std::uint32_t made = 0;  // pictures the frame had to make while drawing
    };

    // Room for this many frames before the log grows (ten minutes at 60 a second).
    static constexpr std::size_t kReservedFrames = 60 * 60 * 10;

    FrameTimeLog() { frames_.reserve(kReservedFrames); }
    void Note(double intervalSeconds, double workSeconds, std::uint64_t made);
    // One line a frame ("interval_ms work_ms made", after a header line); an error, or empty.
    std::string Write(const std::filesystem::path& file) const;

  private:
    std::vector<Frame> frames_;
};

}  // namespace sdl
