#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Scene/Scene.h"

namespace engine {
class World;
}

namespace scene {

// What the driver and the window front end need of the game beyond the engine: building the
// scene (whose index carries the handlers and the dump sections) and the current state's name.
// The game provides them; the driver's tests may substitute a fixture scene.
struct GameHooks {
    std::function<SceneIndex(engine::World&, const BuildOptions&)> build;
    // The game state's name ("Intro", "InLobby", "Ready", "Playing", "Pausing", "Result").
    std::function<std::string()> stateName;
    // Every name stateName can give, so a script's misspelled state fails at once (empty: any).
    std::vector<std::string> stateNames;
};

GameHooks MakeGameHooks();

}  // namespace scene
