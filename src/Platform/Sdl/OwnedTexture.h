#pragma once

#include <SDL.h>

#include <memory>

namespace sdl {

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

// A texture (or surface) that goes back to the renderer when its holder is dropped, so the caches
// clear with a plain clear().
using OwnedTexture = std::unique_ptr<SDL_Texture, TextureDeleter>;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using OwnedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace sdl
