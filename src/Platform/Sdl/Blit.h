#pragma once

#include <SDL.h>

#include "Platform/Sdl/Affine.h"

namespace sdl {

// Draws `source` of the texture into the placed rectangle. Upright pieces drawn at their own
// size go through the plain copy, which the software renderer does as a straight blit with no
// temporary surface; scaled ones stay upright copies; only turned or mirrored ones take the
// general path.
void Blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
          const PlacedRect& placed, bool flipX);

// A solid rectangle: upright ones are filled directly (no temporary surface), turned ones
// drawn as two triangles.
void FillPlaced(SDL_Renderer* renderer, const PlacedRect& placed, SDL_Color color,
                const SDL_Vertex (&corners)[4]);

}  // namespace sdl
