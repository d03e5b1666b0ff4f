#pragma once

#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "Engine/Log.h"
#include "Platform/Sdl/FontFiles.h"
#include "Platform/Sdl/Utf8Script.h"

namespace sdl {

// The fonts of every script, found once (FindFontFiles), opened per pixel size on demand and
// kept open. A script whose font is missing uses the Latin one (one error line); with no font at
// all text is not drawn (one error line).
class FontLibrary {
  public:
    explicit FontLibrary(const engine::Log& log);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font for `script` at `pixelSize` (em), with an outline of `outline` pixels (0: none),
    // ready for shaping in that script. Null when no font file exists at all.
    TTF_Font* Get(Script script, bool bold, int pixelSize, int outline);
    // The file used for a script, for the log and the tests.
    const std::string& FileOf(Script script, bool bold) const;

  private:
    static std::uint64_t Key(Script script, bool bold, int pixelSize, int outline);
    void FindFiles();

    const engine::Log& log_;
    FontFiles files_;
    std::unordered_map<std::uint64_t, TTF_Font*> open_;
    bool reportedMissing_ = false;
};

}  // namespace sdl
