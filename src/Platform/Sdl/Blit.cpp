#include "Platform/Sdl/Blit.h"

#include <cmath>

namespace sdl {

namespace {

constexpr double kUprightDegrees = 0.01;
constexpr float kExactPixels = 0.5f;

bool Upright(const PlacedRect& placed) {
    return !placed.mirrored && std::fabs(std::remainder(placed.angle, 360.0)) < kUprightDegrees;
}

}  // namespace

void Blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
          const PlacedRect& placed, bool flipX) {
    if (Upright(placed) && !flipX) {
        if (std::fabs(placed.width - static_cast<float>(source.w)) < kExactPixels &&
            std::fabs(placed.height - static_cast<float>(source.h)) < kExactPixels) {
            const SDL_Rect dst{
                static_cast<int>(std::lround(placed.centreX - static_cast<float>(source.w) / 2)),
                static_cast<int>(std::lround(placed.centreY - static_cast<float>(source.h) / 2)),
                source.w, source.h};
            SDL_RenderCopy(renderer, texture, &source, &dst);
            return;
        }
        const SDL_FRect dst{placed.centreX - placed.width / 2, placed.centreY - placed.height / 2,
                            placed.width, placed.height};
        SDL_RenderCopyF(renderer, texture, &source, &dst);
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
}

void FillPlaced(SDL_Renderer* renderer, const PlacedRect& placed, SDL_Color color,
                const SDL_Vertex (&corners)[4]) {
    const double turn = std::fabs(std::remainder(placed.angle, 90.0));
    if (turn < kUprightDegrees) {
        // A quarter turn or a mirror leaves an upright box upright: fill its bounds.
        const bool sideways = std::fabs(std::remainder(placed.angle, 180.0)) > 45;
        const float w = sideways ? placed.height : placed.width;
        const float h = sideways ? placed.width : placed.height;
        const SDL_FRect box{placed.centreX - w / 2, placed.centreY - h / 2, w, h};
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        // An opaque fill is a plain fill, several times faster than a blended one.
        SDL_SetRenderDrawBlendMode(renderer,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRectF(renderer, &box);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, nullptr, corners, 4, kIndices, 6);
}

}  // namespace sdl
