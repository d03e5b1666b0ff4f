#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "Platform/Sdl/PictureCrop.h"

namespace sdl {

// What names one rasterization of a picture: the picture, its size step and the part made.
struct PictureKey {
    const std::string* name = nullptr;
    int bucket = 0;
    PictureCrop crop;
    friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

struct PictureKeyHash {
    std::size_t operator()(const PictureKey& k) const {
        return std::hash<const void*>()(k.name) ^
               (static_cast<std::size_t>(k.bucket) * 0x9e3779b9u) ^
               (static_cast<std::size_t>(k.crop.packed()) * 0x85ebca6bu);
    }
};

}  // namespace sdl
