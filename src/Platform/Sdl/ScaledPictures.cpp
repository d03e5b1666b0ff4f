#include "Platform/Sdl/ScaledPictures.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sdl {

namespace {

constexpr std::uint64_t kForgetAfterFrames = 120;
// A texture leaves room to grow, so a picture that swells (a pop-in) keeps its texture.
constexpr int kSpareRoom = 8;
// What all kept scaled pictures may take, in screens' worth of pixels (a frame scales far less).
constexpr std::size_t kScreensOfScaled = 1;
// A texture passes to another picture once its own has not been drawn for this long (a picture
// drawn every other frame keeps its own).
constexpr std::uint64_t kIdleFrames = 30;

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
    // What SDL's blitter is set up by: tinted or not, faded or not, and the blend mode.
    int Way() const {
        return ((r & g & b) != 0xff ? 1 : 0) | (a != 0xff ? 2 : 0) | (static_cast<int>(blend) << 2);
    }
};

// `view` made to stand over the given pixels. SDL scales between surfaces, and a surface over
// pixels it does not own is only a description of them: one is kept and pointed anew, rather
// than a new one made (a heap block or two) for every picture scaled.
SDL_Surface* Over(std::array<OwnedSurface, 2>& views, void* pixels, int width, int height,
                  int pitch, Uint32 format) {
    OwnedSurface& view = views[format == SDL_PIXELFORMAT_ARGB8888 ? 0 : 1];
    if (view == nullptr || view->format->format != format) {
        view.reset(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, format));
        return view.get();
    }
    view->pixels = pixels;
    view->w = width;
    view->h = height;
    view->pitch = pitch;
    SDL_SetClipRect(view.get(), nullptr);
    return view.get();
}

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
    const Modulation modulation = Modulation::Of(texture);
    Scaled* scaled = Find(texture, picture, version, modulation.Way(), source, drawn.w, drawn.h);
    if (scaled == nullptr) {
        return false;
    }
    scaled->lastUse = frame_;
    scaled->textureWay = modulation.Way();
    modulation.Set(scaled->scaled.get());
    const SDL_Rect corner{0, 0, drawn.w, drawn.h};
    SDL_RenderCopy(renderer_, scaled->scaled.get(), &corner, &drawn);
    if (log != nullptr) {
        log->CopyF(texture, source, target);  // the copy asked for, as SDL alone would make it
    }
    return true;
}

bool ScaledPictures::Copy(SDL_Texture* texture, std::uint64_t picture, const SDL_Rect& source,
                          const SDL_Rect& target, QuadLog* log) {
    if (picture == 0 || SDL_GetRenderTarget(renderer_) != nullptr) {
        return false;
    }
    const Modulation modulation = Modulation::Of(texture);
    Way& known = WayOf(picture);
    known.lastUse = frame_;
    if (known.picture != picture) {
        known.picture = picture;
        known.way = modulation.Way();
    }
    if (known.way == modulation.Way()) {
        return false;
    }
    Scaled* copy = Find(texture, picture, 0, modulation.Way(), source, source.w, source.h);
    if (copy == nullptr) {
        return false;
    }
    copy->lastUse = frame_;
    copy->textureWay = modulation.Way();
    modulation.Set(copy->scaled.get());
    const SDL_Rect corner{0, 0, source.w, source.h};
    SDL_RenderCopy(renderer_, copy->scaled.get(), &corner, &target);
    if (log != nullptr) {
        log->Copy(texture, source, target);  // the copy asked for
    }
    return true;
}

ScaledPictures::Way& ScaledPictures::WayOf(std::uint64_t picture) {
    Way* oldest = &ways_[0];
    for (Way& way : ways_) {
        if (way.picture == picture) {
            return way;
        }
        if (way.lastUse < oldest->lastUse) {
            oldest = &way;
        }
    }
    *oldest = Way{};
    return *oldest;
}

ScaledPictures::Scaled* ScaledPictures::Find(SDL_Texture* texture, std::uint64_t picture,
                                             std::uint64_t version, int modulation,
                                             const SDL_Rect& source, int width, int height) {
    Scaled* same = nullptr;
    for (Scaled& place : scaled_) {
        if (place.picture != picture || place.modulation != modulation) {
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
        // Its texture stays, for this picture or another to take.
        place->picture = 0;
    }
    if (!Make(*place, texture, source, width, height, modulation)) {
        place->picture = 0;
        return nullptr;
    }
    place->picture = picture;
    place->version = version;
    place->modulation = modulation;
    place->texture = texture;
    place->source = source;
    place->width = width;
    place->height = height;
    return place;
}

bool ScaledPictures::Make(Scaled& place, SDL_Texture* texture, const SDL_Rect& source, int width,
                          int height, int way) {
    Uint32 format = 0;
    int access = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    if (SDL_QueryTexture(texture, &format, &access, &textureWidth, &textureHeight) != 0) {
        return false;
    }
    // A picture's streaming texture is scaled from its pixels; a label's, by the renderer.
    const bool direct = access == SDL_TEXTUREACCESS_STREAMING;
    const int wanted = direct ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET;
    if ((place.scaled == nullptr || place.format != format || place.access != wanted ||
         place.textureWidth < width || place.textureHeight < height ||
         (place.textureWay != way && place.textureWay >= 0)) &&
        !TakeTexture(place, format, wanted, width, height, way)) {
        return false;
    }
    const SDL_Rect corner{0, 0, width, height};
    if (direct) {
        // As SDL scales into its temporary surface: the picture's own pixels, unblended.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            return false;
        }
        SDL_UnlockTexture(texture);  // the software renderer only hands its pixels out
        SDL_Surface* from = Over(from_, pixels, textureWidth, textureHeight, pitch, format);
        if (SDL_LockTexture(place.scaled.get(), nullptr, &pixels, &pitch) != 0) {
            return false;
        }
        SDL_UnlockTexture(place.scaled.get());
        SDL_Surface* into =
            Over(into_, pixels, place.textureWidth, place.textureHeight, pitch, format);
        if (from == nullptr || into == nullptr) {
            return false;
        }
        if (width == source.w && height == source.h) {
            // A copy for another way of copying: the pixels as they are.
            for (int y = 0; y < height; ++y) {
                std::memcpy(static_cast<std::uint8_t*>(into->pixels) + y * into->pitch,
                            static_cast<const std::uint8_t*>(from->pixels) +
                                (source.y + y) * from->pitch + source.x * 4,
                            static_cast<std::size_t>(width) * 4);
            }
            return true;
        }
        SDL_Rect intoRect = corner;
        return SDL_SoftStretchLinear(from, &source, into, &intoRect) == 0;
    }
    const Modulation kept = Modulation::Of(texture);
    Modulation{SDL_BLENDMODE_NONE}.Set(texture);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    if (clipped) {
        SDL_RenderGetClipRect(renderer_, &clip);
    }
    const bool made = SDL_SetRenderTarget(renderer_, place.scaled.get()) == 0 &&
                      SDL_RenderCopy(renderer_, texture, &source, &corner) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    kept.Set(texture);
    return made;
}

ScaledPictures::Scaled* ScaledPictures::Donor(const Scaled& place, Uint32 format, int access,
                                              int width, int height, int way, std::uint64_t idle) {
    Scaled* donor = nullptr;
    for (Scaled& other : scaled_) {
        if (&other != &place && other.scaled != nullptr && other.lastUse + idle <= frame_ &&
            (way < 0 || other.textureWay == way || other.textureWay < 0) &&
            other.format == format && other.access == access && other.textureWidth >= width &&
            other.textureHeight >= height &&
            other.textureWidth * other.textureHeight <= 2 * width * height &&
            (donor == nullptr || other.lastUse < donor->lastUse)) {
            donor = &other;
        }
    }
    return donor;
}

bool ScaledPictures::TakeTexture(Scaled& place, Uint32 format, int access, int width, int height,
                                 int way) {
    const bool fits = place.scaled != nullptr && place.format == format && place.access == access &&
                      place.textureWidth >= width && place.textureHeight >= height;
    // First a texture left by a picture gone a while, copied the same way; then the place's own.
    Scaled* donor = Donor(place, format, access, width, height, way, kIdleFrames);
    if (donor == nullptr && fits) {
        return true;  // its own, copied another way: SDL sets it up anew, once
    }
    const int textureWidth = width + width / 8 + kSpareRoom;
    const int textureHeight = height + height / 8 + kSpareRoom;
    const std::size_t bytes = static_cast<std::size_t>(textureWidth) * textureHeight * 4;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const std::size_t budget = kScreensOfScaled * static_cast<std::size_t>(outputWidth) *
                               static_cast<std::size_t>(outputHeight) * 4;
    // Then a new one while they fit; past that, one of a picture not drawn in this frame.
    if (donor == nullptr && Bytes() + bytes > budget) {
        donor = Donor(place, format, access, width, height, -1, 1);
    }
    if (donor != nullptr) {
        // The textures change places: the one `place` had may serve the donor's picture later.
        std::swap(place.scaled, donor->scaled);
        std::swap(place.textureWay, donor->textureWay);
        std::swap(place.format, donor->format);
        std::swap(place.access, donor->access);
        std::swap(place.textureWidth, donor->textureWidth);
        std::swap(place.textureHeight, donor->textureHeight);
        donor->picture = 0;
        return true;
    }
    place.scaled.reset();
    place.textureWay = -1;
    place.textureWidth = 0;
    place.textureHeight = 0;
    while (Bytes() + bytes > budget) {
        Scaled* oldest = nullptr;
        for (Scaled& other : scaled_) {
            if (other.scaled != nullptr && other.lastUse < frame_ &&
                (oldest == nullptr || other.lastUse < oldest->lastUse)) {
                oldest = &other;
            }
        }
        if (oldest == nullptr) {
            return false;  // what this frame scales fills the budget
        }
        *oldest = Scaled{};
    }
    place.scaled.reset(SDL_CreateTexture(renderer_, format, access, textureWidth, textureHeight));
    if (place.scaled == nullptr) {
        return false;
    }
    place.format = format;
    place.access = access;
    place.textureWidth = textureWidth;
    place.textureHeight = textureHeight;
    return true;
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
