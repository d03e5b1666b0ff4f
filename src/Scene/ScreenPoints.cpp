/*
 * Turns an object's world position into screen pixels through its own world's camera, dropping the
 * depth, and writes such a point as a two-number JSON array.
 */
#include "Scene/ScreenPoints.h"

#include "Engine/GameObject.h"
#include "Engine/JsonWriter.h"
#include "Engine/World.h"

namespace scene {

SceneIndex::ScreenPoint ScreenPointOf(const engine::GameObject& object) {
    const engine::Vector3 screen = object.world().camera.WorldToScreenPoint(object.WorldPosition());
    return {screen.x, screen.y};
}

void WriteScreenPoint(engine::JsonWriter& out, SceneIndex::ScreenPoint point) {
    out.BeginArray();
    out.Float(point.x);
    out.Float(point.y);
    out.EndArray();
}

}  // namespace scene
