#include "Platform/Sdl/RasterStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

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

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".argb";
constexpr std::string_view kTemporaryMark = ".tmp-";
// A temporary file this old is no writer's, whatever its process number says (numbers come back).
constexpr auto kStaleAfter = std::chrono::hours(1);

bool ReadAll(int fd, void* into, std::size_t size) {
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const void* from, std::size_t size) {
    const auto* bytes = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

std::uintmax_t FileBytes(int width, int height) {
    return sizeof(Header) +
           static_cast<std::uintmax_t>(width) * static_cast<std::uintmax_t>(height) * 4;
}

// Whether a "<raster>.tmp-<process>-<n>" is left by a writer that is gone: its process is not
// running, or it is older than any save takes.
bool IsStaleTemporary(const fs::directory_entry& entry, std::string_view name) {
    const std::size_t mark = name.find(kTemporaryMark);
    if (mark == std::string_view::npos) {
        return false;
    }
    std::error_code error;
    const auto written = entry.last_write_time(error);
    if (!error && fs::file_time_type::clock::now() - written > kStaleAfter) {
        return true;
    }
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const long process =
        std::strtol(std::string(rest.substr(0, rest.find('-'))).c_str(), nullptr, 10);
    if (process <= 0) {
        return true;
    }
    return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

}  // namespace

RasterStore::RasterStore(fs::path folder, std::uint64_t limitBytes)
    : folder_(std::move(folder)), limit_(limitBytes) {
    if (folder_.empty()) {
        return;
    }
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (entry.symlink_status(ignored).type() == fs::file_type::regular &&
            IsStaleTemporary(entry, name)) {
            fs::remove(entry.path(), ignored);
        }
    }
    std::lock_guard lock(mutex_);
    Trim();
}

void RasterStore::Trim() const {
    struct Raster {
        std::int64_t used;  // nanoseconds of the access time
        std::uintmax_t bytes;
        fs::path path;
    };
    std::vector<Raster> rasters;
    std::uint64_t total = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_, error)) {
        std::error_code ignored;
        if (entry.path().extension() != kExtension ||
            entry.symlink_status(ignored).type() != fs::file_type::regular) {
            continue;
        }
        struct stat status {};
        if (::stat(entry.path().c_str(), &status) == 0) {
            const auto bytes = static_cast<std::uintmax_t>(status.st_size);
            rasters.push_back({static_cast<std::int64_t>(status.st_atim.tv_sec) * 1'000'000'000 +
                                   status.st_atim.tv_nsec,
                               bytes, entry.path()});
            total += bytes;
        }
    }
    if (total > limit_) {
        // Down to under the limit with room to spare, so the next saves do not trim again.
        const std::uint64_t target = limit_ / 10 * 9;
        std::sort(rasters.begin(), rasters.end(),
                  [](const Raster& a, const Raster& b) { return a.used < b.used; });
        for (const Raster& raster : rasters) {
            if (total <= target) {
                break;
            }
            std::error_code ignored;
            if (fs::remove(raster.path, ignored)) {
                total -= raster.bytes;
            }
        }
    }
    bytes_ = total;
}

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
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s",
                  static_cast<unsigned long long>(contentHash), width, height, kExtension.data());
    return folder_ / name;
}

OwnedSurface RasterStore::Load(std::uint64_t contentHash, int width, int height) const {
    if (folder_.empty() || width < 1 || height < 1 || width > kLargestSide ||
        height > kLargestSide) {
        return nullptr;
    }
    // Only a regular file of the right length: never a pipe or a device (an open of a pipe waits
    // for a writer), never through a link.
    const int fd = ::open(FileOf(contentHash, width, height).c_str(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) != FileBytes(width, height)) {
        return nullptr;
    }
    Header header;
    if (!ReadAll(fd, &header, sizeof header) || header.magic != kMagic ||
        header.version != kVersion || header.width != static_cast<std::uint32_t>(width) ||
        header.height != static_cast<std::uint32_t>(height) || header.contentHash != contentHash) {
        return nullptr;
    }
    OwnedSurface pixels(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (pixels == nullptr) {
        return nullptr;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    // Rows without padding (as SDL lays out 4-byte pixels) are read at once, not a call a row:
    // a screen-high picture is two thousand of them.
    const bool packed = static_cast<std::size_t>(pixels->pitch) == rowBytes;
    for (int y = 0; y < height; y += packed ? height : 1) {
        if (!ReadAll(
                fd,
                static_cast<char*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch,
                packed ? rowBytes * static_cast<std::size_t>(height) : rowBytes)) {
            return nullptr;
        }
    }
    if (PixelHash(*pixels) != header.pixelHash) {
        return nullptr;
    }
    // Used now: the last to go when the folder is trimmed. The access time says so (set here
    // whatever the mount's own rule), so the write time still tells when it was made.
    const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    ::futimens(fd, times);
    return pixels;
}

bool RasterStore::Has(std::uint64_t contentHash, int width, int height) const {
    std::error_code error;
    const fs::path file = FileOf(contentHash, width, height);
    if (fs::symlink_status(file, error).type() != fs::file_type::regular) {
        return false;
    }
    const auto size = fs::file_size(file, error);
    return !error && size == FileBytes(width, height);
}

void RasterStore::Save(std::uint64_t contentHash, const SDL_Surface& pixels) const {
    // One picture may not push most of the others out.
    if (folder_.empty() || pixels.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        FileBytes(pixels.w, pixels.h) > limit_ / 4) {
        return;
    }
    std::error_code error;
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
    // Created fresh: never through a link or into a pipe planted under the name.
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    bool whole = WriteAll(fd, &header, sizeof header);
    const auto rowBytes = static_cast<std::size_t>(pixels.w) * 4;
    const bool packed = static_cast<std::size_t>(pixels.pitch) == rowBytes;
    for (int y = 0; whole && y < pixels.h; y += packed ? pixels.h : 1) {
        whole = WriteAll(
            fd,
            static_cast<const char*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch,
            packed ? rowBytes * static_cast<std::size_t>(pixels.h) : rowBytes);
    }
    if (::close(fd) != 0 || !whole) {
        std::filesystem::remove(temporary, error);
        return;
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        // Whatever else had the name (an empty folder) makes way for the picture.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        std::filesystem::rename(temporary, file, error);
    }
    if (error) {
        std::filesystem::remove(temporary, error);
        return;
    }
    std::lock_guard lock(mutex_);
    bytes_ += FileBytes(pixels.w, pixels.h);
    if (bytes_ > limit_) {
        Trim();
    }
}

}  // namespace sdl
