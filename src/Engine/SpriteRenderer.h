#pragma once

#include "Engine/AssetName.h"
#include "Engine/Component.h"
#include "Engine/Math.h"

namespace engine {

// A picture drawn in its object's rectangle (Transform::size), tinted by `color`.
class SpriteRenderer : public Component {
  public:
    AssetName sprite;
    Color color;
    bool flipX = false;
};

}  // namespace engine
