#pragma once

#include "Platform/Sdl/GameCommandLine.h"
#include "Scene/GameHooks.h"

namespace web {

// Runs the game in the page's canvas, one frame for each of the browser's (each waits for the
// browser's next frame while the page goes on; a hidden tab gets none), playing or running a
// script (--script). The saved store lives in the page's folder kept in IndexedDB (/save) unless
// --data names another; each save is in IndexedDB when it returns. Returns only when the game
// cannot start or the script has run, with the exit status.
int StartInBrowser(sdl::GameCommandLine line, scene::GameHooks hooks);

}  // namespace web
