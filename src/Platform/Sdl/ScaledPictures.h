#pragma once

#include <SDL.h>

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
    // Lets go of the scaled pictures not drawn for a while.
    void EndFrame();

  private:
    struct Scaled {
        std::uint64_t picture = 0;  // 0: none kept
        std::uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        SDL_Rect source{};
        int width = 0;  // of the scaled picture, in the corner of its texture
        int height = 0;
        OwnedTexture scaled;
        Uint32 format = 0;
        int textureWidth = 0;
        int textureHeight = 0;
        std::uint64_t lastUse = 0;
    };
    Scaled* Find(SDL_Texture* texture, std::uint64_t picture, std::uint64_t version,
                 const SDL_Rect& source, int width, int height);
    bool Make(Scaled& place, SDL_Texture* texture, const SDL_Rect& source, int width, int height);
    std::size_t Bytes() const;

    SDL_Renderer* renderer_;
    std::vector<Scaled> scaled_ = std::vector<Scaled>(kPlaces);
    std::uint64_t frame_ = 0;
    static constexpr std::size_t kPlaces = 24;  // a frame scales a dozen pictures or so
};

}  // namespace sdl
