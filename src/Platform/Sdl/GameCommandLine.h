#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Driver/CommandLine.h"
#include "Driver/RecordingHeader.h"

namespace sdl {

// The options of `armwrestle`: the driver's options (seed, data, screen = the window's size,
// language, platform, input, dev, games service, frame) plus the window's own.
struct GameCommandLine {
    driver::CommandLine driver;
    std::string script;  // --script FILE: run it in the window (empty: play)
    bool fast = false;   // --fast: a script's frames run as fast as they can
    std::string record;  // --record FILE: write the game's inputs as a script that replays it
    // The saved store a recording (the script) started from; given to a fresh data folder.
    driver::StoreEntries recordedStore;
    bool demo = false;      // --demo: the window's test scene instead of the game
    bool software = false;  // --software: never the hardware renderer
    bool showFps = false;   // --show-fps: the measured frame rate on standard error
    // --frame-times FILE: each frame's time, its work and the pictures it had to make, written
    // there when the game ends (to measure how evenly frames come).
    std::string frameTimes;
    // --as-played: a script's frames drawn as when playing (pictures warmed in the background,
    // stand-ins while a size is made), not waited for; the drawing then depends on the timing.
    bool asPlayed = false;
    // --transcript: the transcript on standard output while playing (scripts and recordings
    // always print it).
    bool transcript = false;
    // Which driver options were given; the others take the window's defaults when playing.
    bool screenGiven = false;
    bool languageGiven = false;
    bool platformGiven = false;
    bool inputGiven = false;
    bool seedGiven = false;
    bool help = false;
    std::string error;
};

// The first `recordedWords` of `args` come from a recording's header (driver::ParseCommandLine).
GameCommandLine ParseGameCommandLine(std::span<const std::string_view> args,
                                     std::size_t recordedWords = 0);

extern const char* const kGameUsage;
// The program's own arguments parsed; nothing when they are wrong, said on standard error with
// the usage.
std::optional<GameCommandLine> ReadGameCommandLine(int argc, char** argv);

}  // namespace sdl
