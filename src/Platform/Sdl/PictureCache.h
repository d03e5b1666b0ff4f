#pragma once

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/AssetName.h"
#include "Engine/Log.h"
#include "Platform/Sdl/OwnedTexture.h"

namespace sdl {

// Pictures from assets/art as textures. An SVG is read once and rasterized at the size it is
// drawn (to the nearest size step), so the software renderer mostly blits unscaled; the
// rasterizations are kept until the window's scale changes. A missing or broken picture is
// reported once and drawn by the caller as a magenta box.
class PictureCache {
  public:
    struct Picture {
        OwnedTexture texture;
        int width = 0;
        int height = 0;
        bool opaque = false;  // no transparent pixel: may be copied without blending
    };

    PictureCache(SDL_Renderer* renderer, const engine::Log& log, std::filesystem::path artFolder);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture for drawing at about width x height pixels; null when it cannot be drawn.
    const Picture* Get(engine::AssetName name, float width, float height);
    // Drops every rasterization (the window's scale changed); the files stay read.
    void Clear();

  private:
    struct Source {
        std::vector<char> bytes;
        bool vector = true;  // SVG, rasterized per size; otherwise one bitmap
        bool broken = false;
    };
    struct Key {
        const std::string* name;
        int bucket;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.name) ^
                   (static_cast<std::size_t>(k.bucket) * 0x9e3779b9u);
        }
    };

    Source& SourceOf(engine::AssetName name);
    Picture Rasterize(engine::AssetName name, Source& source, int width, int height);

    SDL_Renderer* renderer_;
    const engine::Log& log_;
    std::filesystem::path folder_;
    std::unordered_map<const std::string*, Source> sources_;
    std::unordered_map<Key, Picture, KeyHash> pictures_;
};

}  // namespace sdl
