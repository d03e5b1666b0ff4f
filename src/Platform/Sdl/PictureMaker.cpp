#include "Platform/Sdl/PictureMaker.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "Platform/Sdl/SvgRaster.h"

namespace sdl {

namespace {

// Larger is clamped: past the textures renderers hold, and past any screen's picture.
constexpr int kLargestRaster = 4096;
// A larger file is no picture of ours: refused before it is read into memory.
constexpr std::uintmax_t kLargestFile = 16u << 20;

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

// The largest run of fully opaque pixels through the middle row, grown up and down while every
// row is opaque across it: what the picture surely hides of what lies beneath (a closed
// curtain, a backdrop). The whole picture when no pixel lets anything through; such pictures
// are also copied without blending, which the software renderer does several times faster.
SDL_Rect OpaqueInside(SDL_Surface& surface) {
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    if (surface.format->Amask == 0) {
        return whole;
    }
    if (surface.format->BytesPerPixel != 4 || surface.w <= 0 || surface.h <= 0 ||
        SDL_LockSurface(&surface) != 0) {
        return {};
    }
    const Uint32 mask = surface.format->Amask;
    auto row = [&](int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                               y * surface.pitch);
    };
    const int middle = surface.h / 2;
    const Uint32* centre = row(middle);
    int x0 = surface.w / 2;
    int x1 = x0;
    while (x1 < surface.w && (centre[x1] & mask) == mask) {
        ++x1;
    }
    while (x0 > 0 && x1 > x0 && (centre[x0 - 1] & mask) == mask) {
        --x0;
    }
    auto opaqueAcross = [&](int y) {
        const Uint32* pixels = row(y);
        return std::all_of(pixels + x0, pixels + x1, [&](Uint32 p) { return (p & mask) == mask; });
    };
    int y0 = middle;
    int y1 = middle + 1;
    if (x1 > x0) {
        while (y0 > 0 && opaqueAcross(y0 - 1)) {
            --y0;
        }
        while (y1 < surface.h && opaqueAcross(y1)) {
            ++y1;
        }
    }
    SDL_UnlockSurface(&surface);
    return x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{};
}

}  // namespace

PictureMaker::PictureMaker(SDL_Renderer* renderer, const engine::Log& log,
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
}

PictureSource& PictureMaker::SourceOf(engine::AssetName name) {
    const std::string* key = &name.str();
    if (auto found = sources_.find(key); found != sources_.end()) {
        return found->second;
    }
    PictureSource& source = sources_[key];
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

PictureMaker::Pixels PictureMaker::Make(PictureSource& source, const PicturePortion& portion,
                                        int mostBands) {
    Pixels made;
    if (store_ != nullptr && source.vector) {
        made.surface = store_->Load(StoredAs(source, portion), portion.window.w, portion.window.h);
        if (made.surface != nullptr) {
            return made;
        }
    }
    made.fresh = source.vector;  // bitmaps are read as they are, never stored
    // A frame waits for this one: all hands on it.
    const SDL_Rect& window = portion.window;
    const int bands = source.bandsDisagree ? 1 : std::min(mostBands, BandsFor(window.w, window.h));
    made.surface =
        RasterizePicture(source.bytes, source.vector, portion.width, portion.height, bands,
                         made.error, portion.whole() ? nullptr : &window, &source.bandsDisagree);
    if (made.surface != nullptr) {
        ++rasterized_;
    }
    return made;
}

void PictureMaker::MakeSideBySide(std::span<Request> requests) {
    // A picture a core at a time at most (a new scale asks for every picture at once), and the
    // bands of those made at once not over twice the cores: a few pictures keep all their bands.
    const auto cores = static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
    const std::size_t workers = std::min(requests.size(), cores);
    const int mostBands = static_cast<int>(std::max<std::size_t>(1, 2 * cores / workers));
    std::atomic<std::size_t> next = 0;
    auto work = [&] {
        for (std::size_t i = next++; i < requests.size(); i = next++) {
            Request& request = requests[i];
            request.made = Make(*request.source, request.portion, mostBands);
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < workers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

OwnedSurface PictureMaker::MakeBeside(const PictureSource& source, const PicturePortion& portion,
                                      bool fromStore) {
    const SDL_Rect& window = portion.window;
    OwnedSurface surface;
    if (fromStore && store_ != nullptr && source.vector) {
        surface = store_->Load(StoredAs(source, portion), window.w, window.h);
    }
    if (surface == nullptr) {
        std::string error;  // a failed one is made again by the frame, which reports it
        surface = RasterizePicture(source.bytes, source.vector, portion.width, portion.height, 1,
                                   error, portion.whole() ? nullptr : &window);
        if (surface != nullptr) {
            ++rasterized_;
            Store(source, portion, *surface);
        }
    }
    return surface;
}

bool PictureMaker::Stored(const PictureSource& source, const PicturePortion& portion) const {
    return store_ != nullptr &&
           store_->Has(StoredAs(source, portion), portion.window.w, portion.window.h);
}

void PictureMaker::Store(const PictureSource& source, const PicturePortion& portion,
                         const SDL_Surface& pixels) const {
    if (store_ != nullptr && source.vector) {
        store_->Save(StoredAs(source, portion), pixels);
    }
}

PicturePortion PictureMaker::PortionOf(float width, float height, PictureCrop crop) {
    PicturePortion portion;
    portion.width = std::clamp(static_cast<int>(std::ceil(width)), 1, kLargestRaster);
    portion.height = std::clamp(static_cast<int>(std::ceil(height)), 1, kLargestRaster);
    portion.window = crop.WindowIn(portion.width, portion.height);
    return portion;
}

// A crop is stored under its own name: the content, the whole size and where the window lies.
std::uint64_t PictureMaker::StoredAs(const PictureSource& source, const PicturePortion& portion) {
    if (portion.whole()) {
        return source.contentHash;
    }
    const std::uint64_t parts[] = {source.contentHash, static_cast<std::uint64_t>(portion.width),
                                   static_cast<std::uint64_t>(portion.height),
                                   static_cast<std::uint64_t>(portion.window.x),
                                   static_cast<std::uint64_t>(portion.window.y)};
    return ContentHash(parts, sizeof parts);
}

MadePicture PictureMaker::Upload(engine::AssetName name, PictureSource& source,
                                 SDL_Surface& surface, const PicturePortion& portion) {
    MadePicture picture;
    picture.id = ++lastId_;
    picture.width = surface.w;
    picture.height = surface.h;
    // A bitmap is as large as it is, whatever was asked.
    const bool asAsked =
        source.vector && surface.w == portion.window.w && surface.h == portion.window.h;
    picture.wholeWidth = asAsked ? portion.width : surface.w;
    picture.wholeHeight = asAsked ? portion.height : surface.h;
    picture.window = asAsked ? portion.window : SDL_Rect{0, 0, surface.w, surface.h};
    if (SDL_LockSurface(&surface) == 0) {
        picture.solid = Solid(surface);
        SDL_UnlockSurface(&surface);
    }
    picture.opaqueInside = OpaqueInside(surface);
    if (picture.solid) {
        const auto pixel = *static_cast<const Uint32*>(surface.pixels);
        SDL_GetRGBA(pixel, surface.format, &picture.colour.r, &picture.colour.g, &picture.colour.b,
                    &picture.colour.a);
        return picture;
    }
    // RGB888 is ARGB8888 with the alpha byte unused: an opaque picture needs no copy to become
    // one.
    const bool sameBytes = opaqueFormat_ == SDL_PIXELFORMAT_RGB888 &&
                           surface.format->format == SDL_PIXELFORMAT_ARGB8888;
    OwnedSurface native;
    if (picture.opaque() && opaqueFormat_ != surface.format->format && !sameBytes) {
        native.reset(SDL_ConvertSurfaceFormat(&surface, opaqueFormat_, 0));
    }
    const SDL_Surface& pixels = native != nullptr ? *native : surface;
    const Uint32 format = picture.opaque() && sameBytes ? opaqueFormat_ : pixels.format->format;
    picture.texture.reset(SDL_CreateTexture(
        renderer_, format, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        pixels.w, pixels.h));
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
