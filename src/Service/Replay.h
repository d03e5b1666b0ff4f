#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace service {

// What a submitted recording may ask of the replay. A recording holds at most the driver's 4 MiB,
// so the frames bound what a small, long recording (`frame S N`) could cost.
struct ReplayLimits {
    std::int64_t maxFrames = 400'000;  // about 110 minutes at 60 frames a second
    double maxCpuSeconds = 10;
    // More presses than this within any one second of the game's time is no person's hand.
    int maxTapsPerSecond = 25;
};

// The outcome of replaying a submitted recording: refused with a reason a player can read, or
// the scores and achievements its game reported, in the order it reported them.
struct ReplayVerdict {
    bool accepted = false;
    std::string reason;
    std::vector<std::int64_t> scores;
    std::vector<std::string> achievements;
    // SHA-256 of the whole transcript the replay printed: the same game whatever was done to its
    // text (comments, frames split or joined, inputs the game ignores).
    std::string transcriptHash;
};

// Checks the recording (a `--record` file: its header, then only the raw commands a window
// writes) and plays it on a fresh headless game. Refuses a recording that does not parse, asks
// for more than the game's shape (developer mode, script-only commands such as `set` or `call`),
// holds inputs no person makes (taps faster than the limit, touches off the screen), fails in
// its replay or goes past the limits.
ReplayVerdict ReplayRecording(std::string_view recording, const ReplayLimits& limits);

}  // namespace service
