/*
 * Gathers frame timings in memory, converted from seconds to milliseconds, and writes them out as
 * text in one go.
 */
#include "Platform/Sdl/FrameTimeLog.h"

#include <cstdio>
#include <fstream>

namespace sdl {

void FrameTimeLog::Note(double intervalSeconds, double workSeconds, std::uint64_t made) {
    frames_.push_back({static_cast<float>(intervalSeconds * 1e3),
                       static_cast<float>(workSeconds * 1e3), static_cast<std::uint32_t>(made)});
}

std::string FrameTimeLog::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << "interval_ms work_ms made\n";
    char line[64];
    for (const Frame& frame : frames_) {
        std::snprintf(line, sizeof line, "%.3f %.3f %u\n", frame.intervalMs, frame.workMs,
                      frame.made);
        out << line;
    }
    // Closing flushes what is still buffered, so a write that fails only then, as on a full disk,
    // still reaches the returned error.
    out.close();
    return out ? std::string() : "cannot write the frame times to " + file.string();
}

}  // namespace sdl
