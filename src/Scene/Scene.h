#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace scene {

// What the driver and the tests need to find in a built scene: every object that a game
// component holds in a field, by field name (array elements as name and index, "lobbyStars0";
// children the game looks up by name as "field/child", "modeMedium/Disabled"), and every text
// label a game component holds, by field name.
struct SceneIndex {
    std::vector<std::pair<std::string, engine::GameObject*>> objects;
    std::vector<std::pair<std::string, engine::Text*>> texts;
};

// Settings of a build or a run that the scene hands to the game's components.
struct BuildOptions {
    bool developerMode = false;       // the developer switch (notice, developer strip)
    bool gamesServiceSignsIn = true;  // whether the desktop games service accepts the sign-in
};

// Builds the whole game under world.root(), wiring every component field. The world is not begun.
SceneIndex Build(engine::World& world, const BuildOptions& options);

}  // namespace scene
