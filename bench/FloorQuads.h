#pragma once

#include <SDL.h>

#include <vector>

#include "Engine/World.h"
#include "Platform/Sdl/PlayArea.h"

namespace bench {

// The floor a frame is measured against: every picture and label the frame shows (shown object,
// enabled component, something to show, not fully faded), as an upright rectangle of the same
// size at the same place, blitted from a blended texture with nothing else done. It counts what
// the scene asks for before any of the drawer's savings: a picture covered by another, or off
// the screen, is still one of its quads.
class FloorQuads {
  public:
    FloorQuads(SDL_Renderer* renderer, const engine::World& world, const sdl::PlayArea& area);
    ~FloorQuads();
    FloorQuads(const FloorQuads&) = delete;
    FloorQuads& operator=(const FloorQuads&) = delete;

    void Draw();
    std::size_t count() const { return quads_.size(); }
    // Pixels of all the quads (before clipping to the screen), in millions.
    double megapixels() const;

  private:
    struct Quad {
        SDL_Rect rect;
        SDL_Texture* texture = nullptr;
    };
    SDL_Renderer* renderer_;
    sdl::PlayArea area_;
    std::vector<Quad> quads_;
};

}  // namespace bench
