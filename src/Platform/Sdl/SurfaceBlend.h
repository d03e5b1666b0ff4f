#pragma once

#include <SDL.h>

namespace sdl {

// Draws `src` over `dst` at (x, y) with straight (not premultiplied) alpha, so glyphs composed
// on a transparent surface keep their true colours at the edges. Both surfaces are ARGB8888.
void BlendOver(SDL_Surface& dst, const SDL_Surface& src, int x, int y);

}  // namespace sdl
