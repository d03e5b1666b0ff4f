#include "Platform/Sdl/PlayArea.h"

#include <algorithm>
#include <cmath>

namespace sdl {

PlayArea FitPlayArea(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) {
        return {};
    }
    const float aspect = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
    int width = outputWidth;
    int height = outputHeight;
    if (aspect > kWidestAspect) {
        width = std::max(1, static_cast<int>(std::lround(outputHeight * kWidestAspect)));
    } else if (aspect < kNarrowestAspect) {
        height = std::max(1, static_cast<int>(std::lround(outputWidth / kNarrowestAspect)));
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

}  // namespace sdl
