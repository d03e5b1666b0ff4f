#include "Engine/Camera.h"

namespace engine {

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const float halfWidth = static_cast<float>(screen_.width) / 2;
    const float halfHeight = static_cast<float>(screen_.height) / 2;
    return {(screenPoint.x - halfWidth) / halfHeight * kOrthographicSize,
            (screenPoint.y - halfHeight) / halfHeight * kOrthographicSize, screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const float halfWidth = static_cast<float>(screen_.width) / 2;
    const float halfHeight = static_cast<float>(screen_.height) / 2;
    return {worldPoint.x / kOrthographicSize * halfHeight + halfWidth,
            worldPoint.y / kOrthographicSize * halfHeight + halfHeight, worldPoint.z};
}

float Camera::WorldUnitsPerPixel() const {
    return 2 * kOrthographicSize / static_cast<float>(screen_.height);
}

}  // namespace engine
