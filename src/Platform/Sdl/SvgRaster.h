#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "Platform/Sdl/OwnedTexture.h"

namespace sdl {

// A picture file's pixels in ARGB8888: an SVG stretched to exactly width x height (so it meets
// its rectangle pixel for pixel), or a bitmap as it is; null with the reason in `error`. Given a
// `window` (in the pixels of the SVG at width x height), only that part of it is rasterized, the
// rest of the picture is never drawn. A large SVG is rasterized in `bands` horizontal bands at
// once, one thread each, which join without a seam (each band is the same picture seen through
// its part of the view, a few of its edge pixels at most a little apart); where they would not
// (an edge nearly level with a band's edge comes out a pixel apart) the picture is rasterized
// whole after all, and `disagreed`, when given, is set. Touches nothing shared, so any thread
// may call it.
OwnedSurface RasterizePicture(const std::vector<char>& bytes, bool vector, int width, int height,
                              int bands, std::string& error, const SDL_Rect* window = nullptr,
                              bool* disagreed = nullptr);

// Bands worth using for a picture of this size on this machine.
int BandsFor(int width, int height);

}  // namespace sdl
