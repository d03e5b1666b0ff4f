#include "Platform/Sdl/Blit.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

// A picture drawn within a pixel, or within 1 % of its size, of its raster's own size is copied
// at that size: nobody sees the difference, and a scaled copy costs the software renderer three
// times as much (a glow that pulses by a pixel or two would be scaled in every frame).
constexpr float kExactPixels = 1.0f;
constexpr float kExactShare = 0.01f;

bool NearlyAsLarge(float drawn, int raster) {
    const auto pixels = static_cast<float>(raster);
    return std::fabs(drawn - pixels) < std::max(kExactPixels, kExactShare * pixels);
}

}  // namespace

bool CopiedAtOwnSize(const PlacedRect& placed, const SDL_Rect& source) {
    return NearlyAsLarge(placed.width, source.w) && NearlyAsLarge(placed.height, source.h);
}

SDL_FRect ScaledTarget(const PlacedRect& placed) {
    return {placed.centreX - placed.width / 2, placed.centreY - placed.height / 2, placed.width,
            placed.height};
}

bool NeedsTurning(const PlacedRect& placed, bool flipX) {
    return flipX || placed.mirrored ||
           std::fabs(std::remainder(placed.angle, 360.0)) >= kUprightDegrees;
}

SDL_Rect OwnSizeTarget(const PlacedRect& placed, const SDL_Rect& source) {
    return {static_cast<int>(std::lround(placed.centreX - static_cast<float>(source.w) / 2)),
            static_cast<int>(std::lround(placed.centreY - static_cast<float>(source.h) / 2)),
            source.w, source.h};
}

void Blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
          const PlacedRect& placed, bool flipX, QuadLog* log) {
    if (!NeedsTurning(placed, flipX)) {
        if (CopiedAtOwnSize(placed, source)) {
            const SDL_Rect dst = OwnSizeTarget(placed, source);
            SDL_RenderCopy(renderer, texture, &source, &dst);
            if (log != nullptr) {
                log->Copy(texture, source, dst);
            }
            return;
        }
        const SDL_FRect dst = ScaledTarget(placed);
        SDL_RenderCopyF(renderer, texture, &source, &dst);
        if (log != nullptr) {
            log->CopyF(texture, source, dst);
        }
        return;
    }
    const SDL_FRect dst{placed.centreX - placed.width / 2, placed.centreY - placed.height / 2,
                        placed.width, placed.height};
    int flip = placed.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (flipX) {
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    SDL_RenderCopyExF(renderer, texture, &source, &dst, placed.angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    if (log != nullptr) {
        log->CopyEx(texture, source, dst, placed.angle, static_cast<SDL_RendererFlip>(flip));
    }
}

}  // namespace sdl
