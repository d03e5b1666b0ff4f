#pragma once

#include "Scene/Scene.h"

namespace engine {
class GameObject;
class JsonWriter;
}  // namespace engine

namespace scene {

// Where an object is on screen, in the pixels `tap X Y` takes (lower-left origin).
SceneIndex::ScreenPoint ScreenPointOf(const engine::GameObject& object);
// A screen point as the dump writes it: [x, y].
void WriteScreenPoint(engine::JsonWriter& out, SceneIndex::ScreenPoint point);

}  // namespace scene
