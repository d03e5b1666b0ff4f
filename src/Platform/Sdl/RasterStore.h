#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Platform/Sdl/OwnedTexture.h"

namespace sdl {

// 64 bits that change with any byte of `data`: names a picture's content, checks a raster file.
std::uint64_t ContentHash(const void* data, std::size_t size);

// Rasterized pictures on disk, one file per picture content and size, so a second start reads
// pixels instead of rasterizing. Files are written whole under a temporary name and renamed, so
// two copies of the game never read half a file; one that is short, damaged or of another
// version is ignored (and written again by whoever rasterizes the picture anew).
class RasterStore {
  public:
    explicit RasterStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The user's cache folder for the game's rasters: $XDG_CACHE_HOME, else ~/.cache, else the
    // game's preference folder; empty when there is none.
    static std::filesystem::path DefaultFolder();

    // ARGB8888 pixels of that content at width x height; null when not stored or not usable.
    OwnedSurface Load(std::uint64_t contentHash, int width, int height) const;
    // Whether a file of the right length is there (its pixels are checked when loaded).
    bool Has(std::uint64_t contentHash, int width, int height) const;
    // Best effort: a cache that cannot be written only costs the next start its time.
    void Save(std::uint64_t contentHash, const SDL_Surface& pixels) const;

    std::filesystem::path FileOf(std::uint64_t contentHash, int width, int height) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace sdl
