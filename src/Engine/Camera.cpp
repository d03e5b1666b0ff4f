/*
 * Converts between screen pixels and world units by moving the origin between the corner and the
 * centre of the screen and scaling by one shared factor; z passes through unchanged.
 */
#include "Engine/Camera.h"

#include <algorithm>

namespace engine {

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const float unitsPerPixel = WorldUnitsPerPixel();
    return {(screenPoint.x - static_cast<float>(screen_.width) / 2) * unitsPerPixel,
            (screenPoint.y - static_cast<float>(screen_.height) / 2) * unitsPerPixel,
            screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const float unitsPerPixel = WorldUnitsPerPixel();
    return {worldPoint.x / unitsPerPixel + static_cast<float>(screen_.width) / 2,
            worldPoint.y / unitsPerPixel + static_cast<float>(screen_.height) / 2, worldPoint.z};
}

float Camera::WorldUnitsPerPixel() const {
    const float height = 2 * kOrthographicSize;
    // The larger ratio is the side that limits the view. At 1080 x 2400 the height asks for 10 /
    // 2400 and the width for 5.625 / 1080; the width wins, and 12.5 units show vertically.
    return std::max(height / static_cast<float>(screen_.height),
                    height * kReferenceAspect / static_cast<float>(screen_.width));
}

}  // namespace engine
