#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/AssetName.h"
#include "Engine/Log.h"
#include "Platform/Sdl/OwnedTexture.h"
#include "Platform/Sdl/PictureCrop.h"
#include "Platform/Sdl/RasterStore.h"

namespace sdl {

// A picture file as read, once.
struct PictureSource {
    std::vector<char> bytes;
    std::uint64_t contentHash = 0;
    bool vector = true;  // SVG, rasterized per size; otherwise one bitmap
    bool broken = false;
    bool bandsDisagree = false;  // rasterized whole from then on: bands would be lost work
};

// A rasterization's whole size, and the part of it (the window) that is made.
struct PicturePortion {
    int width = 0;
    int height = 0;
    SDL_Rect window{};
    bool whole() const { return window.w == width && window.h == height; }
};

// A picture made into something to draw.
struct MadePicture {
    OwnedTexture texture;  // null for a solid picture
    int width = 0;         // of the texture
    int height = 0;
    // The whole picture's size at this rasterization, and the part of it the texture holds.
    int wholeWidth = 0;
    int wholeHeight = 0;
    SDL_Rect window{};
    SDL_Rect opaqueInside{};  // texture pixels all fully opaque (empty: none known)
    bool solid = false;       // one colour everywhere: drawn as a fill of `colour`
    SDL_Color colour{};
    std::uint64_t id = 0;  // never given to another picture, so it can name this one

    // No transparent pixel: may be copied without blending.
    bool opaque() const { return opaqueInside.w == width && opaqueInside.h == height; }
};

// Makes pictures from assets/art: reads each file once, gets a portion's pixels from the store on
// disk or rasterizes them (in bands for a frame that waits, one band beside the frames), and
// turns pixels into a texture. A picture of one colour becomes a plain fill (no texture at all);
// an opaque one is kept in the renderer's own pixel format, so copying it converts nothing. On
// the software renderer the textures are streaming ones, whose pixels TurnedPictures reads to
// turn them. It decides nothing about what is kept: that is PictureCache's.
class PictureMaker {
  public:
    PictureMaker(SDL_Renderer* renderer, const engine::Log& log, std::filesystem::path artFolder,
                 RasterStore* store);

    // The file behind `name`, read on first asking; broken (and reported once) when unreadable.
    PictureSource& SourceOf(engine::AssetName name);

    // What a rasterization gave: pixels (`fresh` when rasterized, not read from the store), or
    // null with the reason.
    struct Pixels {
        OwnedSurface surface;
        bool fresh = false;
        std::string error;
    };
    // The pixels of `portion`, from the store or rasterized in up to `mostBands` bands at once.
    // Logs nothing, so threads may make pictures of different sources.
    Pixels Make(PictureSource& source, const PicturePortion& portion,
                int mostBands = std::numeric_limits<int>::max());
    struct Request {
        PictureSource* source = nullptr;  // one request a source (it notes how its bands went)
        PicturePortion portion;
        Pixels made;
    };
    // Makes every request side by side, each on a thread of its own and its bands shared out so
    // the machine's cores are busy but not swamped.
    void MakeSideBySide(std::span<Request> requests);
    // The warming threads' way: from the store (when `fromStore`), or rasterized in one band (the
    // warming is itself beside the frames) and stored; null when it fails. Reads the source only,
    // so any thread may call it.
    OwnedSurface MakeBeside(const PictureSource& source, const PicturePortion& portion,
                            bool fromStore);
    // Whether the store holds the portion already.
    bool Stored(const PictureSource& source, const PicturePortion& portion) const;
    // Writes the pixels into the store (a vector picture's only; bitmaps are read as they are).
    void Store(const PictureSource& source, const PicturePortion& portion,
               const SDL_Surface& pixels) const;
    bool storing() const { return store_ != nullptr; }
    const engine::Log& log() const { return log_; }

    // The pixels as a texture (or a fill); an empty picture, reported and the source marked
    // broken, when the renderer has no texture for it.
    MadePicture Upload(engine::AssetName name, PictureSource& source, SDL_Surface& surface,
                       const PicturePortion& portion);

    // The portion of a picture rasterized whole at about width x height that `crop` asks for.
    static PicturePortion PortionOf(float width, float height, PictureCrop crop);

    // Rasterizations made from the pictures themselves (not from the store) so far.
    std::size_t rasterized() const { return rasterized_; }

  private:
    static std::uint64_t StoredAs(const PictureSource& source, const PicturePortion& portion);

    SDL_Renderer* renderer_;
    const engine::Log& log_;
    std::filesystem::path folder_;
    RasterStore* store_;
    Uint32 opaqueFormat_;  // the renderer's own format for pictures without transparency
    bool software_ = false;
    std::unordered_map<const std::string*, PictureSource> sources_;
    std::uint64_t lastId_ = 0;
    std::atomic<std::size_t> rasterized_ = 0;
};

}  // namespace sdl
