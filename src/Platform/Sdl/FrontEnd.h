#pragma once

#include "Driver/ScriptReader.h"
#include "Platform/Sdl/GameCommandLine.h"
#include "Scene/GameHooks.h"

namespace sdl {

// Exit statuses of `armwrestle` beyond those of a script run.
inline constexpr int kBadArguments = 2;
inline constexpr int kNoWindow = 3;
inline constexpr int kDataFolderInUse = 4;

// Opens the window and plays the scene of `hooks` until the player quits, or runs the command
// line's script in it, read from `script` (opened by the caller, its header maybe read). Returns
// the exit status.
int RunFrontEnd(GameCommandLine line, scene::GameHooks hooks, driver::ScriptReader& script);

}  // namespace sdl
