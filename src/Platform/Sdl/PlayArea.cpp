/*
 * Turns a window's size into a clamped portrait shape, and a shape into the largest centred
 * rectangle of it; an empty window gives 0, which the fitting answers with an empty area.
 */
#include "Platform/Sdl/PlayArea.h"

#include <algorithm>
#include <cmath>

namespace sdl {

float PlayAreaAspect(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) {
        return 0;
    }
    const float aspect = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
    return std::clamp(aspect, kTallestAspect, kWidestAspect);
}

PlayArea FitPlayArea(int outputWidth, int outputHeight, float aspect) {
    if (outputWidth <= 0 || outputHeight <= 0 || aspect <= 0) {
        return {};
    }
    const float windowAspect = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
    int width = outputWidth;
    int height = outputHeight;
    if (windowAspect > aspect) {
        // 1920x1080 at 0.75 is too wide, so the height stays and the width becomes 810, leaving x
        // at 555.
        width = std::clamp(static_cast<int>(std::lround(outputHeight * aspect)), 1, outputWidth);
    } else if (windowAspect < aspect) {
        height = std::clamp(static_cast<int>(std::lround(outputWidth / aspect)), 1, outputHeight);
    }
    return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

}  // namespace sdl
