#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "Platform/Sdl/OwnedTexture.h"
#include "Platform/Sdl/QuadLog.h"

namespace sdl {

// Scaled copies of pictures for the software renderer. SDL scales a blended or modulated picture
// into a temporary surface of the drawn size, made and freed again for every copy in every frame
// (and another one when the copy reaches past the output's edge), then blends that. Here the
// picture is scaled the same way once, into a kept texture, and blended from it unscaled: the
// same pixels, without the heap, and without scaling again while the picture keeps its size. A
// copy that the clip would cut inside the output is left to SDL, which scales only the part
// seen.
class ScaledPictures {
  public:
    explicit ScaledPictures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ScaledPictures(const ScaledPictures&) = delete;
    ScaledPictures& operator=(const ScaledPictures&) = delete;

    // Draws `source` of the texture of `picture` (an id never given to another) scaled into
    // `target`, modulated and blended as the texture is set now, inside `clip`; false (nothing
    // drawn) when it is not such a copy. The copy goes into `log` as asked for. A label is a
    // picture whose pixels change: `version` (0 for a picture) tells its renderings apart, and
    // one kept of an older one is made again in its place.
    bool Draw(SDL_Texture* texture, std::uint64_t picture, std::uint64_t version,
              const SDL_Rect& source, const SDL_FRect& target, const SDL_Rect& clip, QuadLog* log);
    // A copy of `source` of the picture's texture at its own size into `target`, modulated and
    // blended as the texture is set now: drawn from a copy kept for that way of copying when the
    // picture's own texture is copied another way (true), else left to the caller (false), so
    // SDL's blitter never sets the picture's own texture up anew.
    bool Copy(SDL_Texture* texture, std::uint64_t picture, const SDL_Rect& source,
              const SDL_Rect& target, QuadLog* log);
    // Lets go of the scaled pictures not drawn for a while.
    void EndFrame();

  private:
    struct Scaled {
        std::uint64_t picture = 0;  // 0: none kept
        std::uint64_t version = 0;
        // How it is copied (tinted, faded, blended): SDL's blitter sets a texture up anew, taking
        // a heap block, whenever that changes, so a place is only ever copied one way.
        int modulation = 0;
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        int width = 0;  // of the scaled picture, in the corner of its texture
        int height = 0;
        OwnedTexture scaled;
        int textureWay = -1;  // how `scaled` was last copied (-1: never)
        Uint32 format = 0;
        int access = 0;  // of `scaled`
        int textureWidth = 0;
        int textureHeight = 0;
        std::uint64_t lastUse = 0;
    };
    Scaled* Find(SDL_Texture* texture, std::uint64_t picture, std::uint64_t version, int modulation,
                 const SDL_Rect& source, int width, int height);
    bool Make(Scaled& place, SDL_Texture* texture, const SDL_Rect& source, int width, int height,
              int way);
    // A texture for `place` of at least width x height, `format` and `access`, to be copied
    // `way`'s way: one of a place not drawn in this frame if one fits (one copied that way
    // first, then the place's own), else a new one, places drawn longest ago let go for room.
    bool TakeTexture(Scaled& place, Uint32 format, int access, int width, int height, int way);
    // A place not drawn for `idle` frames whose texture is fit to take (copied `way`'s way, or
    // any when it is negative), or null.
    Scaled* Donor(const Scaled& place, Uint32 format, int access, int width, int height, int way,
                  std::uint64_t idle);
    std::size_t Bytes() const;
    // How the texture of each of the pictures copied lately is copied (Modulation::Way).
    struct Way {
        std::uint64_t picture = 0;
        int way = 0;
        std::uint64_t lastUse = 0;
    };
    Way& WayOf(std::uint64_t picture);

    SDL_Renderer* renderer_;
    std::array<Way, 64> ways_{};  // a frame copies a few dozen pictures
    // Surfaces over the pixels of a picture's streaming texture and of its scaled one: such a
    // picture is scaled without the renderer, which would set the picture's blit up for the other
    // target and back again, a heap block each time.
    // One of each for the two formats pictures come in (with alpha, and opaque).
    std::array<OwnedSurface, 2> from_;
    std::array<OwnedSurface, 2> into_;
    std::vector<Scaled> scaled_ = std::vector<Scaled>(kPlaces);
    std::uint64_t frame_ = 0;
    static constexpr std::size_t kPlaces = 24;  // a frame scales a dozen pictures or so
};

}  // namespace sdl
