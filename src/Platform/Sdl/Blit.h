#pragma once

#include <SDL.h>

#include "Platform/Sdl/Affine.h"
#include "Platform/Sdl/QuadLog.h"

namespace sdl {

// Angles closer to a whole turn than this are drawn upright.
inline constexpr double kUprightDegrees = 0.01;

// Whether the placed picture is turned or mirrored (and cannot be copied upright).
bool NeedsTurning(const PlacedRect& placed, bool flipX);

// Whether an upright copy of `source` into the placed rectangle is made at the source's own size
// (within a pixel or 1 %), and where a scaled one goes.
bool CopiedAtOwnSize(const PlacedRect& placed, const SDL_Rect& source);
SDL_FRect ScaledTarget(const PlacedRect& placed);
// The output pixels a copy at the source's own size fills: whole pixels, centred as placed.
SDL_Rect OwnSizeTarget(const PlacedRect& placed, const SDL_Rect& source);

// Draws `source` of the texture into the placed rectangle. Upright pieces drawn at their own
// size go through the plain copy, which the software renderer does as a straight blit with no
// temporary surface; scaled ones stay upright copies; only turned or mirrored ones take the
// general path. The call made goes into `log` too, when there is one.
void Blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
          const PlacedRect& placed, bool flipX, QuadLog* log = nullptr);

}  // namespace sdl
