#include "Platform/Sdl/ScaledPictures.h"

#include <algorithm>

namespace sdl {

namespace {

constexpr std::uint64_t kForgetAfterFrames = 120;
// A texture leaves room to grow, so a picture that swells (a pop-in) keeps its texture.
constexpr int kSpareRoom = 8;
// What all kept scaled pictures may take, in screens' worth of pixels (a frame scales far less).
constexpr std::size_t kScreensOfScaled = 1;

bool Inside(const SDL_Rect& inner, int x, int y, int w, int h) {
    return inner.x >= x && inner.y >= y && inner.x + inner.w <= x + w && inner.y + inner.h <= y + h;
}

// The texture's colour and alpha modulation and blend mode.
struct Modulation {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255;
    Uint8 g = 255;
    Uint8 b = 255;
    Uint8 a = 255;

    static Modulation Of(SDL_Texture* texture) {
        Modulation m;
        SDL_GetTextureBlendMode(texture, &m.blend);
        SDL_GetTextureColorMod(texture, &m.r, &m.g, &m.b);
        SDL_GetTextureAlphaMod(texture, &m.a);
        return m;
    }
    void Set(SDL_Texture* texture) const {
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
    }
};

}  // namespace

bool ScaledPictures::Draw(SDL_Texture* texture, std::uint64_t picture, std::uint64_t version,
                          const SDL_Rect& source, const SDL_FRect& target, const SDL_Rect& clip,
                          QuadLog* log) {
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    if (picture == 0 || SDL_GetTextureScaleMode(texture, &scaleMode) != 0 ||
        scaleMode != SDL_ScaleModeLinear || SDL_GetRenderTarget(renderer_) != nullptr) {
        return false;
    }
    // The whole pixels the software renderer itself makes of the target.
    const SDL_Rect drawn{static_cast<int>(target.x), static_cast<int>(target.y),
                         std::max(static_cast<int>(target.w), 1),
                         std::max(static_cast<int>(target.h), 1)};
    int outputWidth = 0;
    int outputHeight = 0;
    if ((drawn.w == source.w && drawn.h == source.h) ||
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) {
        return false;
    }
    // Within the clip SDL scales the whole picture; past the output's edge it scales the whole
    // and cuts the blend; cut by the clip inside the output it scales only the part seen.
    if (!Inside(drawn, clip.x, clip.y, clip.w, clip.h) &&
        Inside(drawn, 0, 0, outputWidth, outputHeight)) {
        return false;
    }
    Scaled* scaled = Find(texture, picture, version, source, drawn.w, drawn.h);
    if (scaled == nullptr) {
        return false;
    }
    scaled->lastUse = frame_;
    Modulation::Of(texture).Set(scaled->scaled.get());
    const SDL_Rect corner{0, 0, drawn.w, drawn.h};
    SDL_RenderCopy(renderer_, scaled->scaled.get(), &corner, &drawn);
    if (log != nullptr) {
        log->CopyF(texture, source, target);  // the copy asked for, as SDL alone would make it
    }
    return true;
}

ScaledPictures::Scaled* ScaledPictures::Find(SDL_Texture* texture, std::uint64_t picture,
                                             std::uint64_t version, const SDL_Rect& source,
                                             int width, int height) {
    Scaled* same = nullptr;
    for (Scaled& place : scaled_) {
        if (place.picture != picture) {
            continue;
        }
        const bool sameSource = place.texture == texture && SDL_RectEquals(&place.source, &source);
        if (sameSource && place.version == version && place.width == width &&
            place.height == height) {
            return &place;
        }
        // The picture at another size, or the label's older rendering: its texture may serve.
        if (sameSource || version != 0) {
            same = &place;
        }
    }
    Scaled* place = same;
    if (place == nullptr) {
        place = &*std::min_element(
            scaled_.begin(), scaled_.end(), [](const Scaled& a, const Scaled& b) {
                return (a.picture != 0) < (b.picture != 0) ||
                       ((a.picture != 0) == (b.picture != 0) && a.lastUse < b.lastUse);
            });
        if (place->picture != 0 && place->lastUse == frame_) {
            return nullptr;  // every place is drawn in this frame
        }
    }
    if (!Make(*place, texture, source, width, height)) {
        *place = Scaled{};
        return nullptr;
    }
    place->picture = picture;
    place->version = version;
    place->texture = texture;
    place->source = source;
    place->width = width;
    place->height = height;
    return place;
}

bool ScaledPictures::Make(Scaled& place, SDL_Texture* texture, const SDL_Rect& source, int width,
                          int height) {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) {
        return false;
    }
    if (place.scaled == nullptr || place.format != format || place.textureWidth < width ||
        place.textureHeight < height) {
        int outputWidth = 0;
        int outputHeight = 0;
        SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
        const int textureWidth = width + width / 8 + kSpareRoom;
        const int textureHeight = height + height / 8 + kSpareRoom;
        const std::size_t budget = kScreensOfScaled * static_cast<std::size_t>(outputWidth) *
                                   static_cast<std::size_t>(outputHeight) * 4;
        place.scaled.reset();
        place.textureWidth = 0;
        place.textureHeight = 0;
        if (Bytes() + static_cast<std::size_t>(textureWidth) * textureHeight * 4 > budget) {
            return false;
        }
        place.scaled.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET,
                                             textureWidth, textureHeight));
        if (place.scaled == nullptr) {
            return false;
        }
        place.format = format;
        place.textureWidth = textureWidth;
        place.textureHeight = textureHeight;
    }
    // As SDL scales into its temporary surface: the picture's own pixels, unblended.
    const Modulation kept = Modulation::Of(texture);
    Modulation{SDL_BLENDMODE_NONE}.Set(texture);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) {
        SDL_RenderGetClipRect(renderer_, &clip);
    }
    const SDL_Rect corner{0, 0, width, height};
    const bool made = SDL_SetRenderTarget(renderer_, place.scaled.get()) == 0 &&
                      SDL_RenderCopy(renderer_, texture, &source, &corner) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    kept.Set(texture);
    return made;
}

std::size_t ScaledPictures::Bytes() const {
    std::size_t bytes = 0;
    for (const Scaled& place : scaled_) {
        bytes += static_cast<std::size_t>(place.textureWidth) * place.textureHeight * 4;
    }
    return bytes;
}

void ScaledPictures::EndFrame() {
    ++frame_;
    for (Scaled& place : scaled_) {
        if (place.scaled != nullptr && frame_ - place.lastUse > kForgetAfterFrames) {
            place = Scaled{};
        }
    }
}

}  // namespace sdl
