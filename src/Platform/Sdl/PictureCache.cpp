#include "Platform/Sdl/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>

#include "Platform/Sdl/SizeBucket.h"

namespace sdl {

namespace {

constexpr int kLargestRaster = 4096;
constexpr std::uintmax_t kLargestFile = 16u << 20;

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

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, const engine::Log& log,
                           std::filesystem::path artFolder)
    : renderer_(renderer), log_(log), folder_(std::move(artFolder)) {
    sources_.reserve(256);
    pictures_.reserve(512);
}

void PictureCache::Clear() {
    pictures_.clear();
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
    return source;
}

const PictureCache::Picture* PictureCache::Get(engine::AssetName name, float width, float height) {
    if (name.empty()) {
        return nullptr;
    }
    const int bucket = SizeBucket(std::max(width, height));
    const Key key{&name.str(), bucket};
    if (auto found = pictures_.find(key); found != pictures_.end()) {
        return found->second.texture != nullptr ? &found->second : nullptr;
    }
    Source& source = SourceOf(name);
    // A bitmap is rasterized once whatever its drawn size.
    const Key stored{key.name, source.vector ? bucket : 0};
    if (!source.vector) {
        if (auto found = pictures_.find(stored); found != pictures_.end()) {
            return found->second.texture != nullptr ? &found->second : nullptr;
        }
    }
    Picture picture;
    if (!source.broken) {
        const int w = std::clamp(static_cast<int>(std::ceil(width)), 1, kLargestRaster);
        const int h = std::clamp(static_cast<int>(std::ceil(height)), 1, kLargestRaster);
        picture = Rasterize(name, source, w, h);
    }
    auto [at, inserted] = pictures_.emplace(stored, std::move(picture));
    return at->second.texture != nullptr ? &at->second : nullptr;
}

PictureCache::Picture PictureCache::Rasterize(engine::AssetName name, Source& source, int width,
                                              int height) {
    // SDL_image keeps what it parsed of a file that is no SVG at all; such a file never reaches it.
    if (source.vector && std::string_view(source.bytes.data(), source.bytes.size()).find("<svg") ==
                             std::string_view::npos) {
        log_.Error("Pictures: cannot draw '" + name.str() + "': not an SVG picture");
        source.broken = true;
        return {};
    }
    const std::string stretched = source.vector ? StretchedSvg(source.bytes, width, height) : "";
    SDL_RWops* rw =
        stretched.empty()
            ? SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()))
            : SDL_RWFromConstMem(stretched.data(), static_cast<int>(stretched.size()));
    SDL_Surface* surface = nullptr;
    if (rw != nullptr) {
        surface = source.vector ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (surface == nullptr) {
        log_.Error("Pictures: cannot draw '" + name.str() + "': " + IMG_GetError());
        source.broken = true;
        return {};
    }
    Picture picture;
    picture.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
    picture.width = surface->w;
    picture.height = surface->h;
    picture.opaque = Opaque(*surface);
    SDL_FreeSurface(surface);
    if (picture.texture == nullptr) {
        log_.Error("Pictures: no texture for '" + name.str() + "': " + SDL_GetError());
        source.broken = true;
        return {};
    }
    SDL_SetTextureBlendMode(picture.texture.get(), SDL_BLENDMODE_BLEND);
    return picture;
}

}  // namespace sdl
