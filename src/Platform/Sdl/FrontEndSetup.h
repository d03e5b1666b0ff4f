#pragma once

#include <fstream>

#include "Driver/OutputLine.h"
#include "Engine/Log.h"
#include "Platform/Sdl/GameCommandLine.h"

namespace sdl {

// What every front end of the window (the desktop's and the browser's) does before the game
// starts.

// Pixel buffers of a quarter megabyte or more go back to the system when freed. They come and go
// with the pictures; glibc would otherwise raise its threshold past them after the first one freed
// and keep the later ones in the heap for good (in a run that rasterizes on many threads, tens of
// megabytes). Call it first.
void ReturnBigBuffersWhenFreed();

// SDL and its image and font libraries, up for the lifetime of the front end.
struct SdlLibraries {
    bool up = false;
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

// Opens the script the command line names, if it names one; false, said on standard error, when
// it cannot be read.
bool OpenScript(const GameCommandLine& line, std::ifstream& script);
// The largest window side the game opens (a larger one given is scaled down, its shape kept).
inline constexpr int kLargestWindowSide = 3840;
inline constexpr int kSmallestWindowSide = 100;

// The window's defaults for the options not given: its size, and when playing (not running a
// script) the device's own language and platform and a fresh seed each time; a window larger
// than kLargestWindowSide is made smaller, with a word on stderr.
void ApplyWindowDefaults(GameCommandLine& line, int defaultWidth, int defaultHeight);
// Touch input on a touch screen, the mouse elsewhere, unless given (once SDL is up).
void ApplyInputDefault(GameCommandLine& line);
// The transcript on standard output, and the log into it as LOG lines.
driver::LineSink StandardOutput();
// A player's terminal: of the transcript only the log's warnings and errors, on standard error.
driver::LineSink PlayersTerminal();
void LogInto(engine::Log& log, const driver::LineSink& output);

}  // namespace sdl
