#pragma once

#include <array>
#include <string>

#include "Engine/Log.h"
#include "Platform/Sdl/Utf8Script.h"

namespace sdl {

// The font file of every script, [script][bold]; "" where there is none (an error is logged).
using FontFiles = std::array<std::array<std::string, 2>, kScriptCount>;

// Where the fonts are: the desktop asks the system (fontconfig), the browser build bundles its
// own. Each build links one of the two.
FontFiles FindFontFiles(const engine::Log& log);

}  // namespace sdl
