#include "Platform/Sdl/DigitAtlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace sdl {

namespace {

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) {
        return false;
    }
    const auto rowBytes = static_cast<std::size_t>(a.w) * 4;
    for (int row = 0; row < a.h; ++row) {
        if (std::memcmp(static_cast<const std::uint8_t*>(a.pixels) + row * a.pitch,
                        static_cast<const std::uint8_t*>(b.pixels) + row * b.pitch,
                        rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool DigitAtlas::Holds(std::string_view words) {
    return !words.empty() && std::all_of(words.begin(), words.end(), [](char c) {
        return kAtlasCharacters.find(c) != std::string_view::npos;
    });
}

bool DigitAtlas::Make(TTF_Font* font, SDL_Color color) {
    if (font == nullptr) {
        return false;
    }
    lineSkip_ = std::max(TTF_FontLineSkip(font), 1);
    // The font's own rendering leaves the label's colour under transparent pixels.
    background_ = (static_cast<std::uint32_t>(color.r) << 16) |
                  (static_cast<std::uint32_t>(color.g) << 8) | color.b;
    for (std::size_t i = 0; i < kCount; ++i) {
        const char text[2] = {kAtlasCharacters[i], '\0'};
        OwnedSurface surface(TTF_RenderUTF8_Blended(font, text, color));
        if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888 ||
            (i > 0 && surface->h != height_)) {
            return false;
        }
        height_ = surface->h;
        stamps_[i] = std::move(surface);
    }
    // The shaper places glyphs at pen positions in 64ths of a pixel, each cut down to its pixel,
    // and a glyph's advance is rarely whole pixels. Sixty-five in a row end exactly its advance
    // in 64ths further right than one alone (whether the glyph or the advance reaches further).
    std::string run;
    for (std::size_t i = 0; i < kCount; ++i) {
        int minX = 0;
        int one = 0;
        int many = 0;
        int h = 0;
        run.assign(65, kAtlasCharacters[i]);
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(kAtlasCharacters[i]), &minX, nullptr,
                               nullptr, nullptr, nullptr) != 0 ||
            TTF_SizeUTF8(font, run.c_str(), &many, &h) != 0 ||
            TTF_SizeUTF8(font, run.c_str() + 64, &one, &h) != 0 || many <= one) {
            return false;
        }
        advances_[i] = many - one;
        origins_[i] = std::max(0, -minX);
    }
    // A line reaches at least its last pen position, widened by an outline's rims on both
    // sides: what a space alone, which has no glyph, measures beyond its advance.
    const std::size_t space = kAtlasCharacters.find(' ');
    penReach_ = stamps_[space]->w - advances_[space] / 64;
    // Every pair in a row, against the font: "a0a1a2...a" for each "a".
    std::string check;
    for (const char first : kAtlasCharacters) {
        check.clear();
        for (const char second : kAtlasCharacters) {
            check += first;
            check += second;
        }
        check += first;
        const OwnedSurface drawn(TTF_RenderUTF8_Blended(font, check.c_str(), color));
        OwnedSurface composed(
            SDL_CreateRGBSurfaceWithFormat(0, Width(check), height_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (drawn == nullptr || composed == nullptr) {
            return false;
        }
        Compose(check, *composed);
        if (!SamePixels(*drawn, *composed)) {
            return false;
        }
    }
    return true;
}

int DigitAtlas::Width(std::string_view words) const {
    int pen = 0;  // 64ths of a pixel
    int left = 0;
    int right = 0;
    for (const char c : words) {
        const std::size_t i = kAtlasCharacters.find(c);
        const int x = pen / 64 - origins_[i];
        left = std::min(left, x);
        right = std::max(right, x + stamps_[i]->w);
        pen += advances_[i];
    }
    return std::max(right, pen / 64 + penReach_) - left;
}

void DigitAtlas::Compose(std::string_view words, SDL_Surface& line) const {
    for (int row = 0; row < line.h; ++row) {
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(line.pixels) +
                                                   row * line.pitch);
        std::fill(d, d + line.w, background_);
    }
    int left = 0;
    int pen = 0;
    for (const char c : words) {
        const std::size_t i = kAtlasCharacters.find(c);
        left = std::min(left, pen / 64 - origins_[i]);
        pen += advances_[i];
    }
    // Glyphs that overlap (an outline's rims) join their coverage as the font's rendering does.
    pen = 0;
    for (const char c : words) {
        const std::size_t i = kAtlasCharacters.find(c);
        const int x = pen / 64 - origins_[i] - left;
        pen += advances_[i];
        const SDL_Surface& s = *stamps_[i];
        const int x1 = std::min(s.w, line.w - x);
        for (int row = 0; row < std::min(s.h, line.h); ++row) {
            const auto* from = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(s.pixels) + row * s.pitch);
            auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(line.pixels) +
                                                        row * line.pitch) +
                       x;
            for (int col = std::max(0, -x); col < x1; ++col) {
                to[col] |= from[col];
            }
        }
    }
}

}  // namespace sdl
