/*
 * Keeps rasterized pictures as files named by content hash and size, each a fixed header followed
 * by the pixel rows without padding. Saving hashes the pixels into the header, writes to a
 * temporary file and renames it into place. Loading believes a file only when the header matches
 * what was asked, the length is exact and the pixels hash to the stored value; any mismatch gives
 * null. An empty folder turns both into no-ops.
 */
#include "Platform/Sdl/RasterStore.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace sdl {

namespace {

constexpr std::array<char, 4> kMagic = {'A', 'W', 'R', 'S'};
constexpr std::uint32_t kVersion = 1;
// Load refuses larger sides, in pixels, before it opens a file or makes a surface.
constexpr int kLargestSide = 8192;

// Written and read as raw bytes, so the order and size of the fields are the file format: 4 + 4 +
// 4 + 4 + 8 + 8 = 32 bytes without gaps. A change here needs a new kVersion, or old files would be
// read wrongly.
struct Header {
    std::array<char, 4> magic = kMagic;
    std::uint32_t version = kVersion;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t contentHash = 0;
    std::uint64_t pixelHash = 0;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
    h = (h ^ word) * 0x9e3779b97f4a7c15ull;
    // Multiplying carries differences towards the high bits only; the shift brings them back down
    // for the next word.
    return h ^ (h >> 31);
}

// Rows of the surface without their padding, hashed in order.
std::uint64_t PixelHash(const SDL_Surface& pixels) {
    std::uint64_t h = 0x243f6a8885a308d3ull;
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.w) * 4;
    for (int y = 0; y < pixels.h; ++y) {
        // The row hashes are chained, so the same rows in another order give another result.
        h = Mix(h, ContentHash(static_cast<const std::uint8_t*>(pixels.pixels) +
                                   static_cast<std::ptrdiff_t>(y) * pixels.pitch,
                               rowBytes));
    }
    return h;
}

}  // namespace

std::uint64_t ContentHash(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The size goes into the start value because the tail is padded with zeros: three bytes, and
    // the same three followed by a zero, would otherwise hash alike.
    std::uint64_t h = 0x13198a2e03707344ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        // Copied rather than cast, as the data need not be aligned for 64-bit reads.
        std::memcpy(&word, bytes + i, 8);
        h = Mix(h, word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    return Mix(h, tail);
}

std::filesystem::path RasterStore::DefaultFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path counts; an unset, empty or relative one falls through to the next
    // choice.
    if (xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "TavernArmWrestling" / "pictures";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') {
        return std::filesystem::path(home) / ".cache" / "TavernArmWrestling" / "pictures";
    }
    if (char* pref = SDL_GetPrefPath("TavernArmWrestling", "cache")) {
        std::filesystem::path folder = std::filesystem::path(pref) / "pictures";
        // SDL allocated the string and the caller frees it, once the path has its own copy.
        SDL_free(pref);
        return folder;
    }
    return {};
}

std::filesystem::path RasterStore::FileOf(std::uint64_t contentHash, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.argb",
                  static_cast<unsigned long long>(contentHash), width, height);
    return folder_ / name;
}

OwnedSurface RasterStore::Load(std::uint64_t contentHash, int width, int height) const {
    if (folder_.empty() || width < 1 || height < 1 || width > kLargestSide ||
        height > kLargestSide) {
        return nullptr;
    }
    std::ifstream in(FileOf(contentHash, width, height), std::ios::binary);
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic ||
        header.version != kVersion || header.width != static_cast<std::uint32_t>(width) ||
        header.height != static_cast<std::uint32_t>(height) || header.contentHash != contentHash) {
        return nullptr;
    }
    OwnedSurface pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (pixels == nullptr) {
        return nullptr;
    }
    const auto rowBytes = static_cast<std::streamsize>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Row by row, because the surface's pitch may be larger than the row in the file. A file
        // that ends early fails here.
        if (!in.read(
                static_cast<char*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch,
                rowBytes)) {
            return nullptr;
        }
    }
    // Peeking must hit the end of the file: even one byte too many rejects it.
    if (in.peek() != std::char_traits<char>::eof() || PixelHash(*pixels) != header.pixelHash) {
        return nullptr;
    }
    return pixels;
}

bool RasterStore::Has(std::uint64_t contentHash, int width, int height) const {
    std::error_code error;
    const auto size = std::filesystem::file_size(FileOf(contentHash, width, height), error);
    // A 100x50 picture must take 32 + 20000 = 20032 bytes. A missing file sets the error instead
    // of throwing.
    return !error && size == sizeof(Header) + static_cast<std::uintmax_t>(width) * height * 4;
}

void RasterStore::Save(std::uint64_t contentHash, const SDL_Surface& pixels) const {
    if (folder_.empty() || pixels.format->format != SDL_PIXELFORMAT_ARGB8888) {
        return;
    }
    std::error_code error;
    // The error is not looked at: without a folder the stream below fails to open, and the flush
    // reports it.
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path file = FileOf(contentHash, pixels.w, pixels.h);
    // A name of this writer's own: two copies saving the same picture never share a file.
    static std::atomic<int> written = 0;
    std::filesystem::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++written);
    Header header;
    header.width = static_cast<std::uint32_t>(pixels.w);
    header.height = static_cast<std::uint32_t>(pixels.h);
    header.contentHash = contentHash;
    header.pixelHash = PixelHash(pixels);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        const auto rowBytes = static_cast<std::streamsize>(pixels.w) * 4;
        for (int y = 0; y < pixels.h; ++y) {
            out.write(static_cast<const char*>(pixels.pixels) +
                          static_cast<std::ptrdiff_t>(y) * pixels.pitch,
                      rowBytes);
        }
        // A failed write leaves the stream failed, so this one check stands for the opening, the
        // header and each row.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    // The temporary file lies in the same folder, so the rename replaces an older file in one
    // step.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
    }
}

}  // namespace sdl
