#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Platform/Sdl/OwnedTexture.h"

namespace sdl {

// Turned (and mirrored) pictures for the software renderer, which would otherwise turn every
// such sprite again in every frame, through temporary surfaces. Each picture drawn turned at a
// size keeps a few rasters of its recent angles, the angle rounded to steps that move its corners
// by half a pixel at most, so nobody sees a step. A sprite that keeps turning re-draws one of its
// rasters in place (no new texture, no heap), and one that holds still is a plain blit. The
// pictures' own textures are streaming ones on the software renderer, so their pixels are read
// where they are.
class TurnedPictures {
  public:
    explicit TurnedPictures(SDL_Renderer* renderer);
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;

    struct Turned {
        SDL_Texture* texture = nullptr;  // null: cannot (draw it the general way)
        int width = 0;                   // the box of the turned picture, centred where it is drawn
        int height = 0;
        SDL_Rect window{};  // the part of the box the texture holds, from its corner
    };
    // `part` of the streaming texture `source` (ARGB8888, or RGB888 when opaque) of the picture
    // `picture` (an id never given to another, unlike a texture's address) drawn at width x height
    // pixels turned clockwise by `degrees` about (centreX, centreY), to be modulated by `color`.
    // A large picture is turned only within `clip` (the crowd reaches past the screen's sides).
    Turned Get(SDL_Texture* source, std::uint64_t picture, const SDL_Rect& part, float width,
               float height, double degrees, bool flipHorizontal, bool flipVertical,
               SDL_Color color, float centreX, float centreY, const SDL_Rect& clip);
    // Lets go of pictures not drawn turned for a while (their screen has gone).
    void EndFrame();
    // Where a box `side` pixels across about `centre` starts, in whole pixels, as it is drawn.
    static int BoxCorner(float centre, int side);

  private:
    static constexpr std::size_t kAngles = 4;
    // Whether a copy is tinted and whether it is faded. SDL's software blitter sets a texture up
    // anew, taking a heap block, whenever either changes from one copy of it to the next, so a
    // texture is only ever copied in one such way: rasters of a picture tinted or faded are kept
    // apart from its plain ones, and a texture passes only to rasters copied the same way.
    static int ModulationOf(SDL_Color color);
    struct Slot {
        OwnedTexture texture;
        int modulation = 0;  // how the texture is copied (ModulationOf)
        int textureWidth = 0;
        int textureHeight = 0;
        int width = 0;
        int height = 0;
        SDL_Rect window{};
        long angle = 0;  // in steps
        bool valid = false;
        std::uint64_t lastUse = 0;
    };
    struct Key {
        std::uint64_t picture = 0;
        int partX = 0, partY = 0, partW = 0, partH = 0;
        int width = 0, height = 0;
        bool flipHorizontal = false;
        bool flipVertical = false;
        int modulation = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Family {
        Key key;
        std::array<Slot, kAngles> slots;
        std::uint64_t lastUse = 0;
        bool used = false;
    };
    Family& FamilyOf(const Key& key);
    void Release(Slot& slot);
    // A texture of at least width x height for `slot`, from a raster not drawn in this frame
    // and copied `modulation`'s way (or, given a negative one, any way).
    bool TakeTexture(Slot& slot, int width, int height, int modulation);
    // What all kept rasters may take, for the renderer's output as it is now, and its pixels.
    std::size_t Budget() const;
    std::size_t ScreenPixels() const;

    // Lets rasters go, the one drawn longest ago first, until `bytes` more fit in the budget.
    void MakeRoom(std::size_t bytes, const Slot& keep);
    bool Redraw(Slot& slot, SDL_Texture* source, const SDL_Rect& part, float width, float height,
                double degrees, bool flipHorizontal, bool flipVertical, int modulation,
                int boxWidth, int boxHeight, const SDL_Rect& window);

    SDL_Renderer* renderer_;
    // A short table searched in order: a frame turns a handful of pictures.
    std::vector<Family> families_;
    std::size_t bytes_ = 0;  // of every kept raster's texture
    std::uint64_t frame_ = 0;
};

}  // namespace sdl
