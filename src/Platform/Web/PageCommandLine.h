#pragma once

#include <optional>

#include "Platform/Sdl/GameCommandLine.h"

namespace web {

// The game's options from the page's address (?language=Thai&seed=7 ...). An option the game
// cannot take is left out, its reason on the console and on the page, and the game starts with
// the rest; nothing only when even none of them can be read.
std::optional<sdl::GameCommandLine> ReadPageCommandLine(int argc, char** argv);

}  // namespace web
