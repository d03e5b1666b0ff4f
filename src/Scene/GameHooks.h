#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Scene/Scene.h"

namespace engine {
class JsonWriter;
class World;
}  // namespace engine

namespace scene {

// What the driver and the window front end need of the game beyond the engine: building the
// scene, the current state's name, running a button handler by name, and the game's own fields
// for a dump. The game provides them; the driver's tests may substitute a fixture scene.
struct GameHooks {
    std::function<SceneIndex(engine::World&, const BuildOptions&)> build;
    // The game state's name ("Intro", "InLobby", "Ready", "Playing", "Pausing", "Result").
    std::function<std::string()> stateName;
    // Runs the UIOperator handler of that name as its button's click would; false if unknown.
    std::function<bool(std::string_view handler)> callHandler;
    // Writes the game's fields as keys of the DUMP object that the caller has opened.
    std::function<void(engine::JsonWriter& out)> dumpGame;
};

GameHooks MakeGameHooks();

}  // namespace scene
