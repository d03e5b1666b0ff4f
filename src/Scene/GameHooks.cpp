#include "Scene/GameHooks.h"

#include "Scripts/Logic/GameCore.h"

namespace scene {

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.build = &Build;
    hooks.stateName = [] {
        const game::GameCore* core = game::GameCore::instance;
        return core != nullptr ? game::GameStateName(core->gameState) : std::string();
    };
    return hooks;
}

}  // namespace scene
