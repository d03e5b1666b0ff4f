#include "Platform/Sdl/SvgRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

#include "Platform/Sdl/Threads.h"

namespace sdl {

namespace {

constexpr int kMostBands = 12;
constexpr int kPixelsPerBand = 64 * 1024;  // below this a thread costs more than it saves
constexpr int kSeamTolerance = 3;          // levels a band's edge may differ by (coverage)
constexpr int kSeamFarApart = 16;          // levels no pixel of it may differ by
constexpr int kSeamMostApart = 2;          // pixels that may differ by more than the tolerance,
constexpr int kSeamApartPerPixels = 100;   // or one in this many of the row
constexpr int kWindowApron = 8;            // pixels, enough for the widest edge effect in our art

struct ViewBox {
    double x = 0, y = 0, width = 0, height = 0;
};

// The root's viewBox, and where the root's opening tag ends (before a "/>" or ">").
std::optional<ViewBox> RootViewBox(std::string_view text, std::size_t& tagEnd) {
    const auto root = text.find("<svg");
    const auto close = root == std::string_view::npos ? root : text.find('>', root);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view tag = text.substr(root, close - root);
    const auto at = tag.find("viewBox");
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    tagEnd = text[close - 1] == '/' ? close - 1 : close;
    const auto quote = tag.find_first_of("\"'", at);
    if (quote == std::string_view::npos) {
        return std::nullopt;
    }
    std::string numbers(tag.substr(quote + 1, tag.find(tag[quote], quote + 1) - quote - 1));
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    ViewBox box;
    if (std::sscanf(numbers.c_str(), "%lf %lf %lf %lf", &box.x, &box.y, &box.width, &box.height) !=
        4) {
        return std::nullopt;
    }
    return box;
}

// The SVG with its root told to show `view` in exactly width x height (later attributes win in
// the rasterizer), stretching if the shapes differ.
std::string Reframed(std::string_view text, std::size_t tagEnd, const ViewBox& view, int width,
                     int height) {
    char attributes[256];
    std::snprintf(attributes, sizeof attributes,
                  " width=\"%d\" height=\"%d\" viewBox=\"%.17g %.17g %.17g %.17g\" "
                  "preserveAspectRatio=\"none\"",
                  width, height, view.x, view.y, view.width, view.height);
    std::string out(text.substr(0, tagEnd));
    out += attributes;
    out += text.substr(tagEnd);
    return out;
}

OwnedSurface Load(std::string_view bytes, bool vector, int width, int height, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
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

// The window's pixels of a whole raster.
OwnedSurface Cut(SDL_Surface& whole, const SDL_Rect& window, std::string& error) {
    OwnedSurface part(
        SDL_CreateRGBSurfaceWithFormat(0, window.w, window.h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Rect from = window;
    if (part == nullptr || SDL_SetSurfaceBlendMode(&whole, SDL_BLENDMODE_NONE) != 0 ||
        SDL_BlitSurface(&whole, &from, part.get(), nullptr) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return part;
}

// Whether a row a band drew and the same row drawn again by the band below agree: the
// rasterizer steps along an edge from where it starts, so a band that starts it anew may put a
// few edge pixels a little apart (invisible); a picture that looks otherwise through a part of
// its view (lengths in percent of it) differs along the row, and an edge nearly level with the
// row may jump a whole pixel.
bool Agree(const Uint32* drawn, const std::vector<Uint32>& again) {
    const auto width = static_cast<int>(again.size());
    const int mostApart = std::max(kSeamMostApart, width / kSeamApartPerPixels);
    int apart = 0;
    for (int x = 0; x < width; ++x) {
        int gap = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((drawn[x] >> shift) & 255);
            const int b = static_cast<int>((again[static_cast<std::size_t>(x)] >> shift) & 255);
            gap = std::max(gap, std::abs(a - b));
        }
        if (gap > kSeamFarApart) {
            return false;
        }
        apart += gap > kSeamTolerance ? 1 : 0;
    }
    return apart <= mostApart;
}

// The SVG's `view` in width x height pixels, in bands.
OwnedSurface RasterizeView(std::string_view text, std::size_t tagEnd, const ViewBox& view,
                           int width, int height, int bands, std::string& error, bool* disagreed) {
    bands = std::clamp(bands, 1, std::max(1, height));
    if (bands == 1) {
        return Load(Reframed(text, tagEnd, view, width, height), true, width, height, error);
    }
    OwnedSurface whole(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (whole == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    // Each band but the first also draws the row above it, which must match the row the band
    // above drew: a picture whose look depends on its view (lengths in percent of it) does not
    // cut into bands, and is then rasterized whole.
    std::vector<std::string> errors(static_cast<std::size_t>(bands));
    std::vector<std::vector<Uint32>> rowsAbove(static_cast<std::size_t>(bands));
    std::vector<std::thread> threads;
    auto band = [&](int k) {
        const int top = height * k / bands;
        const int bottom = height * (k + 1) / bands;
        const int first = k > 0 ? top - 1 : top;
        ViewBox part = view;
        part.y = view.y + view.height * first / height;
        part.height = view.height * (bottom - first) / height;
        std::string& why = errors[static_cast<std::size_t>(k)];
        const OwnedSurface rows = Load(Reframed(text, tagEnd, part, width, bottom - first), true,
                                       width, bottom - first, why);
        if (rows == nullptr || rows->w != width || rows->h != bottom - first) {
            if (why.empty()) {
                why = "a band came out of another size";
            }
            return;
        }
        auto row = [&](int y) {
            return static_cast<const char*>(rows->pixels) +
                   static_cast<std::ptrdiff_t>(y) * rows->pitch;
        };
        if (k > 0) {
            const auto* above = reinterpret_cast<const Uint32*>(row(0));
            rowsAbove[static_cast<std::size_t>(k)].assign(above, above + width);
        }
        for (int y = top; y < bottom; ++y) {
            std::memcpy(
                static_cast<char*>(whole->pixels) + static_cast<std::ptrdiff_t>(y) * whole->pitch,
                row(y - first), static_cast<std::size_t>(width) * 4);
        }
    };
    for (int k = 1; k < bands; ++k) {
        threads.emplace_back(band, k);
    }
    band(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& why : errors) {
        if (!why.empty()) {
            error = why;
            return nullptr;
        }
    }
    for (int k = 1; k < bands; ++k) {
        const int top = height * k / bands;
        const auto* drawn =
            reinterpret_cast<const Uint32*>(static_cast<const char*>(whole->pixels) +
                                            static_cast<std::ptrdiff_t>(top - 1) * whole->pitch);
        if (!Agree(drawn, rowsAbove[static_cast<std::size_t>(k)])) {
            if (disagreed != nullptr) {
                *disagreed = true;
            }
            return RasterizeView(text, tagEnd, view, width, height, 1, error, nullptr);
        }
    }
    return whole;
}

}  // namespace

int BandsFor(int width, int height) {
    const int cores =
        kHasThreads ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : 1;
    return std::clamp(width * height / kPixelsPerBand, 1, std::min(kMostBands, cores));
}

OwnedSurface RasterizePicture(const std::vector<char>& bytes, bool vector, int width, int height,
                              int bands, std::string& error, const SDL_Rect* window,
                              bool* disagreed) {
    const std::string_view text(bytes.data(), bytes.size());
    // SDL_image keeps what it parsed of a file that is no SVG at all; such a file never reaches it.
    if (vector && text.find("<svg") == std::string_view::npos) {
        error = "not an SVG picture";
        return nullptr;
    }
    std::size_t tagEnd = 0;
    const std::optional<ViewBox> view = vector ? RootViewBox(text, tagEnd) : std::nullopt;
    if (!view) {
        OwnedSurface whole = Load(text, vector, width, height, error);
        return window != nullptr && vector && whole != nullptr ? Cut(*whole, *window, error)
                                                               : std::move(whole);
    }
    if (window == nullptr) {
        return RasterizeView(text, tagEnd, *view, width, height, bands, error, disagreed);
    }
    // The rasterizer's outermost pixels come out unlike the same pixels inside a larger raster:
    // the window is rasterized with an apron, cut away after.
    SDL_Rect grown{std::max(0, window->x - kWindowApron), std::max(0, window->y - kWindowApron), 0,
                   0};
    grown.w = std::min(width, window->x + window->w + kWindowApron) - grown.x;
    grown.h = std::min(height, window->y + window->h + kWindowApron) - grown.y;
    // The same picture seen through its part of the view.
    ViewBox part = *view;
    part.x += view->width * grown.x / width;
    part.y += view->height * grown.y / height;
    part.width = view->width * grown.w / width;
    part.height = view->height * grown.h / height;
    OwnedSurface raster =
        RasterizeView(text, tagEnd, part, grown.w, grown.h, bands, error, disagreed);
    if (raster == nullptr) {
        return nullptr;
    }
    const SDL_Rect inner{window->x - grown.x, window->y - grown.y, window->w, window->h};
    return Cut(*raster, inner, error);
}

}  // namespace sdl
