#include "Platform/Sdl/TurnedPictures.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "Platform/Sdl/SurfaceRotate.h"

namespace sdl {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
constexpr double kLargestCornerStep = 0.5;  // pixels a corner may move when the angle is rounded
constexpr std::uint64_t kForgetAfterFrames = 300;
// A raster's texture leaves room to grow, so the box of a slightly larger turn still fits.
constexpr int kSpareRoom = 8;
constexpr int kAnyModulation = -1;
constexpr std::size_t kFamilies = 48;
// Memory all kept rasters may take; past it the raster drawn longest ago gives way. A duel turns
// half a dozen pictures at a few angles each, their sizes growing with the screen's: the budget
// is so many screens' worth of pixels, and never less than kLeastBytes. (At a fixed 8 MB a
// 1080x1920 duel made seven rasters again in every frame; at 540x960, under one.)
constexpr std::size_t kLeastBytes = 8u << 20;
constexpr std::size_t kScreensOfRasters = 3;
// A picture drawn larger than this share of the screen is large.
constexpr std::size_t kLargeShare = 8;

}  // namespace

TurnedPictures::TurnedPictures(SDL_Renderer* renderer) : renderer_(renderer) {
    // The table keeps this length, so references to families and slots stay valid while Get works.
    families_.resize(kFamilies);
}

// Looks through the whole table before using a free place, since the key may sit behind one. A
// reused family keeps its textures but none of its rasters.
TurnedPictures::Family& TurnedPictures::FamilyOf(const Key& key) {
    Family* free = nullptr;
    for (Family& family : families_) {
        if (family.used && family.key == key) {
            return family;
        }
        if (free == nullptr && !family.used) {
            free = &family;
        }
    }
    if (free == nullptr) {
        // Every place taken: the one drawn longest ago gives way.
        free = &*std::min_element(
            families_.begin(), families_.end(),
            [](const Family& a, const Family& b) { return a.lastUse < b.lastUse; });
    }
    for (Slot& slot : free->slots) {
        slot.valid = false;  // textures of another picture's size are reused where they fit
    }
    free->key = key;
    free->used = true;
    return *free;
}

int TurnedPictures::ModulationOf(SDL_Color color) {
    return ((color.r & color.g & color.b) != 0xff ? 1 : 0) | (color.a != 0xff ? 2 : 0);
}

TurnedPictures::Turned TurnedPictures::Get(SDL_Texture* source, std::uint64_t picture,
                                           const SDL_Rect& part, float width, float height,
                                           double degrees, bool flipHorizontal, bool flipVertical,
                                           SDL_Color color, float centreX, float centreY,
                                           const SDL_Rect& clip) {
    const int w = static_cast<int>(std::lround(width));
    const int h = static_cast<int>(std::lround(height));
    if (w < 1 || h < 1 || part.w < 1 || part.h < 1) {
        return {};
    }
    const int modulation = ModulationOf(color);
    const Key key{picture, part.x, part.y,         part.w,       part.h,
                  w,       h,      flipHorizontal, flipVertical, modulation};
    Family& family = FamilyOf(key);
    family.lastUse = frame_;
    const double halfDiagonal = std::hypot(static_cast<double>(w), static_cast<double>(h)) / 2;
    const double step = kLargestCornerStep / halfDiagonal * kDegreesPerRadian;
    const long angle = std::lround(std::remainder(degrees, 360.0) / step);
    // A large picture (the crowd) keeps one raster: it sways on and rarely meets an angle again,
    // and several of its size would crowd out the others' in the budget. It is turned only
    // where the clip shows it.
    const bool large =
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * kLargeShare > ScreenPixels();
    const std::span<Slot> slots = std::span(family.slots).first(large ? 1 : kAngles);
    const double turn = static_cast<double>(angle) * step;
    int boxWidth = 0;
    int boxHeight = 0;
    TurnedBounds(static_cast<float>(w), static_cast<float>(h), turn, boxWidth, boxHeight);
    SDL_Rect window{0, 0, boxWidth, boxHeight};
    if (large) {
        const SDL_Rect box{BoxCorner(centreX, boxWidth), BoxCorner(centreY, boxHeight), boxWidth,
                           boxHeight};
        SDL_Rect shown;
        if (SDL_IntersectRect(&box, &clip, &shown)) {
            window = {shown.x - box.x, shown.y - box.y, shown.w, shown.h};
        }
    }
    Slot* chosen = nullptr;
    for (Slot& slot : slots) {
        if (slot.valid && slot.angle == angle && SDL_RectEquals(&slot.window, &window)) {
            chosen = &slot;
            break;
        }
    }
    if (chosen == nullptr) {
        chosen = &slots[0];
        for (Slot& slot : slots) {
            if (!slot.valid || slot.lastUse < chosen->lastUse) {
                chosen = &slot;
                if (!slot.valid) {
                    break;
                }
            }
        }
        chosen->valid =
            Redraw(*chosen, source, part, static_cast<float>(w), static_cast<float>(h), turn,
                   flipHorizontal, flipVertical, modulation, boxWidth, boxHeight, window);
        chosen->angle = angle;
        if (!chosen->valid) {
            return {};
        }
    }
    chosen->lastUse = frame_;
    return {chosen->texture.get(), chosen->width, chosen->height, chosen->window};
}

int TurnedPictures::BoxCorner(float centre, int side) {
    return static_cast<int>(std::lround(centre - static_cast<float>(side) / 2));
}

bool TurnedPictures::Redraw(Slot& slot, SDL_Texture* source, const SDL_Rect& part, float width,
                            float height, double degrees, bool flipHorizontal, bool flipVertical,
                            int modulation, int boxWidth, int boxHeight, const SDL_Rect& window) {
    Uint32 format = 0;
    int access = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    if (SDL_QueryTexture(source, &format, &access, &sourceWidth, &sourceHeight) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || part.x < 0 ||
        part.y < 0 || part.x + part.w > sourceWidth || part.y + part.h > sourceHeight) {
        return false;
    }
    // A texture copied another way is taken only when none copied this way fits (it costs SDL
    // a block to set it up anew), and a new one only when none fits at all.
    const bool fits =
        slot.texture != nullptr && window.w <= slot.textureWidth && window.h <= slot.textureHeight;
    if ((!fits || slot.modulation != modulation) &&
        !TakeTexture(slot, window.w, window.h, modulation) && !fits &&
        !TakeTexture(slot, window.w, window.h, kAnyModulation)) {
        Release(slot);
        // Room to turn further: the box grows with the angle.
        const int textureWidth = window.w + window.w / 8 + kSpareRoom;
        const int textureHeight = window.h + window.h / 8 + kSpareRoom;
        const std::size_t bytes = static_cast<std::size_t>(textureWidth) * textureHeight * 4;
        MakeRoom(bytes, slot);
        slot.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, textureWidth,
                                             textureHeight));
        if (slot.texture == nullptr) {
            return false;
        }
        slot.textureWidth = textureWidth;
        slot.textureHeight = textureHeight;
        slot.modulation = modulation;
        bytes_ += bytes;
        SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect held{0, 0, window.w, window.h};
    void* target = nullptr;
    int pitch = 0;
    SourcePixels pixels;
    void* read = nullptr;
    // Locking the software renderer's streaming texture only hands out its pixels.
    if (SDL_LockTexture(source, nullptr, &read, &pixels.pitch) != 0) {
        return false;
    }
    pixels.pixels = read;
    pixels.opaque = format == SDL_PIXELFORMAT_RGB888;
    if (SDL_LockTexture(slot.texture.get(), &held, &target, &pitch) != 0) {
        SDL_UnlockTexture(source);
        return false;
    }
    RotateInto(pixels, part, width, height, degrees, flipHorizontal, flipVertical,
               static_cast<std::uint32_t*>(target), pitch, boxWidth, boxHeight, window);
    SDL_UnlockTexture(slot.texture.get());
    SDL_UnlockTexture(source);
    slot.width = boxWidth;
    slot.height = boxHeight;
    slot.window = window;
    slot.modulation = modulation;
    return true;
}

// A texture that fits, from the raster drawn longest ago (not in this frame), so a sprite that
// keeps turning reuses textures instead of making new ones.
bool TurnedPictures::TakeTexture(Slot& slot, int width, int height, int modulation) {
    Slot* donor = nullptr;
    for (Family& family : families_) {
        for (Slot& other : family.slots) {
            if (&other != &slot && other.texture != nullptr && other.lastUse < frame_ &&
                (modulation == kAnyModulation || other.modulation == modulation) &&
                other.textureWidth >= width && other.textureHeight >= height &&
                other.textureWidth * other.textureHeight <= 2 * width * height &&
                (donor == nullptr || other.lastUse < donor->lastUse)) {
                donor = &other;
            }
        }
    }
    if (donor == nullptr) {
        return false;
    }
    // The textures change places: one `slot` had (of another size or copied another way) may
    // serve the donor's picture later, and the bytes kept stay the same.
    std::swap(slot.texture, donor->texture);
    std::swap(slot.textureWidth, donor->textureWidth);
    std::swap(slot.textureHeight, donor->textureHeight);
    slot.modulation = std::exchange(donor->modulation, slot.modulation);
    donor->valid = false;
    if (donor->texture == nullptr) {
        *donor = Slot{};
    }
    return true;
}

// The byte count comes from the slot's stored size, so it has to be subtracted before the slot is
// reset.
void TurnedPictures::Release(Slot& slot) {
    if (slot.texture != nullptr) {
        bytes_ -= static_cast<std::size_t>(slot.textureWidth) * slot.textureHeight * 4;
    }
    slot = Slot{};
}

std::size_t TurnedPictures::ScreenPixels() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

std::size_t TurnedPictures::Budget() const {
    return std::max(kLeastBytes, kScreensOfRasters * ScreenPixels() * 4);
}

void TurnedPictures::MakeRoom(std::size_t bytes, const Slot& keep) {
    const std::size_t budget = Budget();
    while (bytes_ + bytes > budget) {
        Slot* oldest = nullptr;
        for (Family& family : families_) {
            for (Slot& slot : family.slots) {
                if (slot.texture != nullptr && &slot != &keep &&
                    (oldest == nullptr || slot.lastUse < oldest->lastUse)) {
                    oldest = &slot;
                }
            }
        }
        if (oldest == nullptr) {
            return;  // one picture alone over the budget: it is still drawn
        }
        Release(*oldest);
    }
}

// Call once per frame, after the drawing. Families are checked every 60th frame, so one goes 301
// to 360 frames after its last use, and its textures with it.
void TurnedPictures::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) {
        return;
    }
    for (Family& family : families_) {
        if (family.used && frame_ - family.lastUse > kForgetAfterFrames) {
            family.used = false;
            for (Slot& slot : family.slots) {
                Release(slot);
            }
        }
    }
}

}  // namespace sdl
