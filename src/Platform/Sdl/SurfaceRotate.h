#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl {

// The box a width x height picture turned by `degrees` needs, in whole pixels.
void TurnedBounds(float width, float height, double degrees, int& boundsWidth, int& boundsHeight);

// 32-bit pixels to turn: ARGB8888, or (opaque) any format with the colour in the same places.
struct SourcePixels {
    const void* pixels = nullptr;
    int pitch = 0;
    bool opaque = false;  // the top byte is no alpha: every pixel counts as opaque
};

// Draws `part` of `src`, scaled to width x height and turned clockwise by `degrees` about its
// centre, flipped first where asked, into the boundsWidth x boundsHeight ARGB8888 pixels at `dst`
// with its centre in the middle; every pixel of the box is written (transparent outside the
// picture). Bilinear, weighting colours by their coverage so edges keep their colour. Allocates
// nothing: the window turns its sprites with it every frame.
void RotateInto(const SourcePixels& src, const SDL_Rect& part, float width, float height,
                double degrees, bool flipHorizontal, bool flipVertical, std::uint32_t* dst,
                int dstPitch, int boundsWidth, int boundsHeight);
// The same, only the pixels of `window` (inside the box), written to `dst` from its corner: the
// very pixels the whole box holds there.
void RotateInto(const SourcePixels& src, const SDL_Rect& part, float width, float height,
                double degrees, bool flipHorizontal, bool flipVertical, std::uint32_t* dst,
                int dstPitch, int boundsWidth, int boundsHeight, const SDL_Rect& window);

}  // namespace sdl
