#pragma once

#include <algorithm>
#include <cmath>

namespace sdl {

// Drawn sizes in steps of a quarter octave: a picture or text is rendered again only when its
// size moves to another step (a scale animation, a new window scale), otherwise its texture is
// reused, scaled by at most about 19 %.
inline int SizeBucket(float pixels) {
    return static_cast<int>(std::ceil(std::log2(std::max(pixels, 1.0f)) * 4));
}

}  // namespace sdl
