/*
 * Ties the engine-facing hooks to the game: the scene builder goes in as it is, while the state
 * name is looked up afresh on each call.
 */
#include "Scene/GameHooks.h"

#include "Scripts/Logic/GameCore.h"

namespace scene {

GameHooks MakeGameHooks() {
    GameHooks hooks;
    hooks.build = &Build;
    // Gives an empty name while no GameCore exists.
    hooks.stateName = [] {
        const game::GameCore* core = game::GameCore::instance;
        return core != nullptr ? game::GameStateName(core->gameState) : std::string();
    };
    for (const game::GameState state :
         {game::GameState::Intro, game::GameState::InLobby, game::GameState::Ready,
          game::GameState::Playing, game::GameState::Pausing, game::GameState::Result}) {
        hooks.stateNames.push_back(game::GameStateName(state));
    }
    return hooks;
}

}  // namespace scene
