#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Sdl/OwnedTexture.h"

namespace sdl {

// The characters numbers are written with in a round: the timer, the tap counter, the scores.
inline constexpr std::string_view kAtlasCharacters = "0123456789.,:-+x/% ";

// One font's characters for numbers, each rendered once in one colour, from which a line of
// them is put together by copies into reused storage: a changing number costs no shaping and no
// heap block. A line comes out exactly as the font's own rendering would draw it (each glyph at
// its place, overlaps joined as the font joins them); `Make` checks that against the
// font for every pair of characters and refuses an atlas that differs (a kerned pair, say), so
// such a font keeps being shaped.
class DigitAtlas {
  public:
    // Whether every character of `words` is one of kAtlasCharacters.
    static bool Holds(std::string_view words);

    // Renders the characters with `font` in `color`; false if the font's lines cannot be put
    // together from them.
    bool Make(TTF_Font* font, SDL_Color color);

    // The size of the line `words` (held, not empty) is drawn as.
    int Width(std::string_view words) const;
    int height() const { return height_; }
    // The font's line skip, for the label's own height.
    int lineSkip() const { return lineSkip_; }

    // Draws `words` into `line`, which is Width(words) x height() and ARGB8888.
    void Compose(std::string_view words, SDL_Surface& line) const;

  private:
    static constexpr std::size_t kCount = kAtlasCharacters.size();

    std::array<OwnedSurface, kCount> stamps_;
    std::array<int, kCount> advances_{};  // in 64ths of a pixel
    std::array<int, kCount> origins_{};   // the pen's column in the character's rendering
    int penReach_ = 0;
    std::uint32_t background_ = 0;
    int height_ = 0;
    int lineSkip_ = 1;
};

}  // namespace sdl
