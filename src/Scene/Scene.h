#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class JsonWriter;
class Text;
class World;
}  // namespace engine

namespace scene {

class ServiceScreens;

// What the driver and the tests need to find in a built scene: every object that a game
// component holds in a field, by field name (array elements as name and index, "lobbyStars0";
// children the game looks up by name as "field/child", "modeMedium/Disabled"), every text label a
// game component holds, by field name, the button handlers by name, and the game's sections of
// the dump. Each screen's builder registers its own.
struct SceneIndex {
    using Handler = std::function<void()>;
    using DumpSection = std::function<void(engine::JsonWriter& out)>;
    // Where the nearest live target of a kind is on screen (pixels, lower-left origin), if any.
    struct ScreenPoint {
        float x = 0;
        float y = 0;
    };
    using TapTarget = std::function<std::optional<ScreenPoint>()>;

    std::vector<std::pair<std::string, engine::GameObject*>> objects;
    std::vector<std::pair<std::string, engine::Text*>> texts;
    // What a button's click runs, by the handler's name ("ButtonStartGame"); the driver's `call`
    // runs the same.
    std::vector<std::pair<std::string, Handler>> handlers;
    // Each writes its keys into the DUMP object, in the order the screens were built.
    std::vector<DumpSection> dumpSections;
    // What the driver's `tap-KIND` taps ("fist", "bullseye", "trash"), by kind.
    std::vector<std::pair<std::string, TapTarget>> tapTargets;
    // Where a local games service shows its screens (none in a scene without them).
    ServiceScreens* serviceScreens = nullptr;

    // Runs the handler of that name; false when there is none.
    bool CallHandler(std::string_view name) const;
};

// Settings of a build or a run that the scene hands to the game's components.
struct BuildOptions {
    bool developerMode = false;  // the developer switch (notice, developer strip)
};

// Builds the whole game under world.root(), wiring every component field. The world is not begun.
SceneIndex Build(engine::World& world, const BuildOptions& options);

}  // namespace scene
