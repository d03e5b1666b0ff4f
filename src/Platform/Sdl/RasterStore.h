#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>

#include "Platform/Sdl/OwnedTexture.h"

namespace sdl {

// 64 bits that change with any byte of `data`: names a picture's content, checks a raster file.
std::uint64_t ContentHash(const void* data, std::size_t size);

// Rasterized pictures on disk, one file per picture content and size, so a second start reads
// pixels instead of rasterizing. Files are written whole under a temporary name and renamed, so
// two copies of the game never read half a file; one that is short, damaged, of another version
// or not a regular file at all (a pipe would hold the window forever) is ignored and written
// again by whoever rasterizes the picture anew. The folder is held to a size: past it, the
// pictures used longest ago go (by their access time, which a load sets), and a start removes
// the temporary files of writers that were killed.
class RasterStore {
  public:
    static constexpr std::uint64_t kDefaultLimitBytes = 200u << 20;

    explicit RasterStore(std::filesystem::path folder,
                         std::uint64_t limitBytes = kDefaultLimitBytes);
    RasterStore(const RasterStore&) = delete;
    RasterStore& operator=(const RasterStore&) = delete;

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
    // Removes the pictures used longest ago until the folder holds at most 9/10 of the limit.
    void Trim() const;

    std::filesystem::path folder_;
    std::uint64_t limit_;
    // Saves run on the warming threads as well as the frame's.
    mutable std::mutex mutex_;
    mutable std::uint64_t bytes_ = 0;  // the rasters in the folder, as far as this store knows
};

}  // namespace sdl
