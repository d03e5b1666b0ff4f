#pragma once

#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Platform/Sdl/FontFiles.h"
#include "Platform/Sdl/Utf8Script.h"

namespace sdl {

// The fonts of every script, found once (FindFontFiles, or given) and opened on demand. Only a few
// stay open: each open font holds its own copy of the shaping tables and a glyph cache (texts that
// grow and shrink ask for a hundred sizes), so the one used longest ago is set to the size asked
// for, or closed for another file. A script whose font is missing uses the Latin one (one error
// line); with no font at all text is not drawn (one error line).
class FontLibrary {
  public:
    // Finds the files itself.
    explicit FontLibrary(const engine::Log& log);
    FontLibrary(const engine::Log& log, FontFiles files);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font for `script` at `pixelSize` (em), with an outline of `outline` pixels (0: none),
    // ready for shaping in that script. Null when no font file exists at all. It stays as it is
    // while fewer than kOpenFonts other fonts are asked for.
    TTF_Font* Get(Script script, bool bold, int pixelSize, int outline);
    // Enough for a text's fill, its outline and its layout, and the sizes a screen shows.
    static constexpr std::size_t kOpenFonts = 12;
    // The file used for a script, for the log and the tests.
    const std::string& FileOf(Script script, bool bold) const;
    // Where the text's drawing reports its problems.
    const engine::Log& log() const { return log_; }

  private:
    struct Open {
        TTF_Font* font = nullptr;
        Script script = Script::Latin;
        bool bold = false;
        int pixelSize = 0;
        int outline = 0;
        std::uint64_t lastUse = 0;
    };

    // A missing weight uses the other one; a missing script the Latin font.
    void FillGaps();
    // `slot` made the font asked for: the same file set to the size, or a new one opened.
    bool Prepare(Open& slot, Script script, bool bold, int pixelSize, int outline);

    const engine::Log& log_;
    FontFiles files_;
    std::vector<Open> open_;
    std::uint64_t uses_ = 0;
    bool reportedMissing_ = false;
};

}  // namespace sdl
