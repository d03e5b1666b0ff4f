#include "Platform/Sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

#include "Platform/Sdl/RasterStore.h"
#include "Platform/Sdl/SizeBucket.h"

namespace sdl {

namespace {

constexpr int kLargestRaster = 4096;
constexpr std::uintmax_t kLargestFile = 16u << 20;
constexpr std::uint64_t kForgetAfterFrames = 1800;         // 30 s unseen: its screen has gone
constexpr std::uint64_t kForgetWarmedAfterFrames = 10800;  // warmed and never drawn: 3 min

// The format opaque pictures are kept in: the window's own (the software renderer then copies
// them row by row without converting), or the renderer's first.
Uint32 OpaqueFormat(SDL_Renderer* renderer) {
    constexpr Uint32 kUsual = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return kUsual;
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window) : kUsual;
        return format != SDL_PIXELFORMAT_UNKNOWN ? format : kUsual;
    }
    return info.num_texture_formats > 0 ? info.texture_formats[0] : kUsual;
}

// Whether every pixel has the same value (then it is drawn as a fill).
bool Solid(const SDL_Surface& surface) {
    const auto first = *static_cast<const Uint32*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if (row[x] != first) {
                return false;
            }
        }
    }
    return true;
}

// The SVG with its root told to fill exactly width x height, stretching if its shape differs
// (later attributes win in the rasterizer), so a picture meets its rectangle pixel for pixel.
// Empty when the root has no viewBox to stretch.
std::string StretchedSvg(const std::vector<char>& bytes, int width, int height) {
    const std::string_view text(bytes.data(), bytes.size());
    const auto root = text.find("<svg");
    const auto close = root == std::string_view::npos ? root : text.find('>', root);
    if (close == std::string_view::npos ||
        text.substr(root, close - root).find("viewBox") == std::string_view::npos) {
        return {};
    }
    const auto end = text[close - 1] == '/' ? close - 1 : close;
    std::string out(text.substr(0, end));
    out += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" preserveAspectRatio=\"none\"";
    out += text.substr(end);
    return out;
}

// Whether every pixel is fully opaque: such pictures are copied without blending, which the
// software renderer does several times faster (backgrounds cover the whole screen).
bool Opaque(SDL_Surface& surface) {
    if (surface.format->Amask == 0) {
        return true;
    }
    if (surface.format->BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0) {
        return false;
    }
    bool opaque = true;
    const Uint32 mask = surface.format->Amask;
    for (int y = 0; y < surface.h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & mask) != mask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

// The picture's pixels in ARGB8888; null with the reason in `error`. Touches nothing shared, so
// the warming thread runs it too.
OwnedSurface RasterizeBytes(const std::vector<char>& bytes, bool vector, int width, int height,
                            std::string& error) {
    // SDL_image keeps what it parsed of a file that is no SVG at all; such a file never reaches it.
    if (vector &&
        std::string_view(bytes.data(), bytes.size()).find("<svg") == std::string_view::npos) {
        error = "not an SVG picture";
        return nullptr;
    }
    const std::string stretched = vector ? StretchedSvg(bytes, width, height) : "";
    SDL_RWops* rw = stretched.empty()
                        ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                        : SDL_RWFromConstMem(stretched.data(), static_cast<int>(stretched.size()));
    OwnedSurface surface;
    if (rw != nullptr) {
        surface.reset(vector ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0));
        SDL_RWclose(rw);
    }
    if (surface != nullptr && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (surface == nullptr) {
        error = IMG_GetError();
    }
    return surface;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const engine::Log& log,
                           std::filesystem::path artFolder, RasterStore* store)
    : renderer_(renderer),
      log_(log),
      folder_(std::move(artFolder)),
      store_(store),
      opaqueFormat_(OpaqueFormat(renderer)) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    sources_.reserve(256);
    pictures_.reserve(512);
}

PictureCache::~PictureCache() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (warmer_.joinable()) {
        warmer_.join();
    }
}

void PictureCache::Clear() {
    pictures_.clear();
    std::lock_guard lock(mutex_);
    toWarm_.clear();
    warmed_.clear();
    asked_.clear();
}

void PictureCache::Warm(engine::AssetName name, float width, float height) {
    if (name.empty()) {
        return;
    }
    const int bucket = SizeBucket(std::max(width, height));
    Source& source = SourceOf(name);
    const Key key{&name.str(), source.vector ? bucket : 0};
    if (source.broken || pictures_.contains(key) || !asked_.insert(key).second) {
        return;
    }
    Warmed job;
    job.key = key;
    job.name = name;
    job.source = &source;
    job.width = std::clamp(static_cast<int>(std::ceil(width)), 1, kLargestRaster);
    job.height = std::clamp(static_cast<int>(std::ceil(height)), 1, kLargestRaster);
    {
        std::lock_guard lock(mutex_);
        toWarm_.push_back(std::move(job));
    }
    if (!warmer_.joinable()) {
        warmer_ = std::thread([this] { WarmingLoop(); });
    }
    wake_.notify_one();
}

bool PictureCache::warming() const {
    std::lock_guard lock(mutex_);
    return !toWarm_.empty() || !warmed_.empty() || busy_ > 0;
}

void PictureCache::WarmingLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !toWarm_.empty(); });
        if (stop_) {
            return;
        }
        Warmed job = std::move(toWarm_.front());
        toWarm_.pop_front();
        ++busy_;
        lock.unlock();
        // Sources are never changed once read, and the store and the rasterizer share nothing.
        const Source& source = *job.source;
        if (store_ != nullptr && source.vector) {
            job.surface = store_->Load(source.contentHash, job.width, job.height);
        }
        if (job.surface == nullptr) {
            std::string error;
            job.surface = RasterizeBytes(source.bytes, source.vector, job.width, job.height, error);
            if (job.surface != nullptr) {
                ++rasterized_;
                if (store_ != nullptr && source.vector) {
                    store_->Save(source.contentHash, *job.surface);
                }
            }
        }
        lock.lock();
        --busy_;
        warmed_.push_back(std::move(job));
    }
}

void PictureCache::EndFrame() {
    std::vector<Warmed> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(warmed_);
    }
    for (Warmed& job : ready) {
        // A failed one is left to Get, which reports it once; one drawn meanwhile is kept.
        if (job.surface != nullptr && !pictures_.contains(job.key)) {
            pictures_.emplace(job.key, Upload(job.name, *job.source, std::move(job.surface)))
                .first->second.lastUse = frame_;
        }
    }
    ++frame_;
    if (frame_ % 60 != 0) {
        return;
    }
    std::erase_if(pictures_, [this](const auto& entry) {
        const Picture& picture = entry.second;
        return frame_ - picture.lastUse >
               (picture.drawn ? kForgetAfterFrames : kForgetWarmedAfterFrames);
    });
}

PictureCache::Source& PictureCache::SourceOf(engine::AssetName name) {
    const std::string* key = &name.str();
    if (auto found = sources_.find(key); found != sources_.end()) {
        return found->second;
    }
    Source& source = sources_[key];
    std::filesystem::path path = folder_ / name.str();
    std::error_code error;
    if (!path.has_extension()) {
        path += ".svg";
        if (!std::filesystem::exists(path, error)) {
            path.replace_extension(".png");
        }
    }
    source.vector = path.extension() == ".svg";
    std::ifstream in(path, std::ios::binary);
    const auto size = std::filesystem::file_size(path, error);
    if (!in || error || size > kLargestFile) {
        log_.Error("Pictures: cannot read '" + name.str() + "' (" + path.string() + ")");
        source.broken = true;
        return source;
    }
    source.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    source.contentHash = ContentHash(source.bytes.data(), source.bytes.size());
    return source;
}

const PictureCache::Picture* PictureCache::Get(engine::AssetName name, float width, float height) {
    if (name.empty()) {
        return nullptr;
    }
    auto usable = [this](Picture& picture) -> const Picture* {
        picture.lastUse = frame_;
        picture.drawn = true;
        return picture.texture != nullptr || picture.solid ? &picture : nullptr;
    };
    const int bucket = SizeBucket(std::max(width, height));
    const Key key{&name.str(), bucket};
    if (auto found = pictures_.find(key); found != pictures_.end()) {
        return usable(found->second);
    }
    Source& source = SourceOf(name);
    // A bitmap is rasterized once whatever its drawn size.
    const Key stored{key.name, source.vector ? bucket : 0};
    if (!source.vector) {
        if (auto found = pictures_.find(stored); found != pictures_.end()) {
            return usable(found->second);
        }
    }
    Picture picture;
    if (!source.broken) {
        const int w = std::clamp(static_cast<int>(std::ceil(width)), 1, kLargestRaster);
        const int h = std::clamp(static_cast<int>(std::ceil(height)), 1, kLargestRaster);
        if (OwnedSurface surface = Raster(name, source, w, h)) {
            picture = Upload(name, source, std::move(surface));
        }
    }
    auto [at, inserted] = pictures_.emplace(stored, std::move(picture));
    return usable(at->second);
}

OwnedSurface PictureCache::Raster(engine::AssetName name, Source& source, int width, int height) {
    const bool stored = store_ != nullptr && source.vector;
    if (stored) {
        if (OwnedSurface pixels = store_->Load(source.contentHash, width, height)) {
            return pixels;
        }
    }
    OwnedSurface pixels = Rasterize(name, source, width, height);
    if (pixels != nullptr && stored) {
        store_->Save(source.contentHash, *pixels);
    }
    return pixels;
}

OwnedSurface PictureCache::Rasterize(engine::AssetName name, Source& source, int width,
                                     int height) {
    std::string error;
    OwnedSurface surface = RasterizeBytes(source.bytes, source.vector, width, height, error);
    if (surface == nullptr) {
        log_.Error("Pictures: cannot draw '" + name.str() + "': " + error);
        source.broken = true;
        return nullptr;
    }
    ++rasterized_;
    return surface;
}

PictureCache::Picture PictureCache::Upload(engine::AssetName name, Source& source,
                                           OwnedSurface surface) {
    Picture picture;
    picture.width = surface->w;
    picture.height = surface->h;
    if (SDL_LockSurface(surface.get()) == 0) {
        picture.opaque = Opaque(*surface);
        picture.solid = Solid(*surface);
        SDL_UnlockSurface(surface.get());
    }
    if (picture.solid) {
        const auto pixel = *static_cast<const Uint32*>(surface->pixels);
        SDL_GetRGBA(pixel, surface->format, &picture.colour.r, &picture.colour.g, &picture.colour.b,
                    &picture.colour.a);
        return picture;
    }
    OwnedSurface native;
    if (picture.opaque && opaqueFormat_ != surface->format->format) {
        native.reset(SDL_ConvertSurfaceFormat(surface.get(), opaqueFormat_, 0));
    }
    const SDL_Surface& pixels = native != nullptr ? *native : *surface;
    picture.texture.reset(SDL_CreateTexture(
        renderer_, pixels.format->format,
        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, pixels.w, pixels.h));
    if (picture.texture == nullptr ||
        SDL_UpdateTexture(picture.texture.get(), nullptr, pixels.pixels, pixels.pitch) != 0) {
        log_.Error("Pictures: no texture for '" + name.str() + "': " + SDL_GetError());
        source.broken = true;
        return {};
    }
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
    return picture;
}

}  // namespace sdl
