#pragma once

#include <string>
#include <string_view>

#include "Scene/Scene.h"

namespace engine {
class Component;
class GameObject;
class Text;
}  // namespace engine

namespace game {
class GameCore;
class UIOperator;
}  // namespace game

namespace scene {

// What every screen builder needs: the components whose fields it wires and the index of the
// objects held in those fields.
struct Wiring {
    game::GameCore& core;
    game::UIOperator& ui;
    SceneIndex& index;

    // Records `object` as held in the field `field`; returns it for chaining.
    engine::GameObject& Hold(std::string_view field, engine::GameObject& object);
    engine::Text& Hold(std::string_view field, engine::Text& text);
    // An Animator, Image or other component held in a field: indexed by its object.
    template <class T>
    T& HoldComponent(std::string_view field, T& component) {
        Hold(field, component.gameObject());
        return component;
    }

    // Registers the button handler `name` and returns the action for the button that runs it.
    SceneIndex::Handler Handler(std::string_view name, SceneIndex::Handler action);
    // The same for a handler of UIOperator: Handler("ButtonStartGame",
    // &game::UIOperator::ButtonStartGame).
    SceneIndex::Handler Handler(std::string_view name, void (game::UIOperator::*handler)());
    // Adds the screen's keys to the DUMP object.
    void DumpSection(SceneIndex::DumpSection section);
    // Lets the driver's `tap-KIND` find the nearest live target of that kind.
    void TapTarget(std::string_view kind, SceneIndex::TapTarget where);
};

// World space (world units): the tavern wall behind everything, and the battle frame with the
// crowd, the opponent, the locked arms and the table.
void BuildBattleFrame(engine::GameObject& world, Wiring& wiring);
// World space over the player's arm: the bottles and mugs thrown across the table.
void BuildTrash(engine::GameObject& world, Wiring& wiring);

// Canvas layers, back to front.
void BuildLobby(engine::GameObject& canvas, Wiring& wiring);
void BuildBattleHud(engine::GameObject& canvas, Wiring& wiring);
// The punch exchange, added to what the battle frame and the HUD built: the throwing arm on the
// opponent, the bull's-eye and the head-hit burst on its head, the rage gauge and the player's
// fist in the HUD (PunchExchange.cpp).
void BuildPunchExchange(Wiring& wiring);
// The instruction page of the first rounds of each limited mode, over the bottom of the duel.
void BuildTutorial(engine::GameObject& canvas, Wiring& wiring);
void BuildResult(engine::GameObject& canvas, Wiring& wiring);
void BuildPause(engine::GameObject& canvas, Wiring& wiring);
void BuildIntro(engine::GameObject& canvas, Wiring& wiring);
// The etc window, the letter and the message, over every screen and under the curtain.
void BuildDialogs(engine::GameObject& canvas, Wiring& wiring);
// The opponent's speech bubble (in the battle layer) and the lobby's chit-chat bubble (in the
// lobby layer): built once both layers exist.
void BuildSpeech(Wiring& wiring);
// Over the battle's HUD (its buttons, gauges and bubbles) and under the windows that open over
// the battle: the opponent's fists and the band they fly in, in world units on a layer that
// follows the room (`room`, the world space the shake jolts).
void BuildFists(engine::GameObject& canvas, const engine::GameObject& room, Wiring& wiring);
// The fists' part of the DUMP, at its place among the world space's parts (after the trash).
void DumpFistsAmongTheWorld(Wiring& wiring);
void BuildCurtain(engine::GameObject& canvas, Wiring& wiring);
// The games-service components, and the service's screens over everything else (root for the
// components, canvas for the screens).
void BuildGamesService(engine::GameObject& root, engine::GameObject& canvas, Wiring& wiring);

// The line that tells the player progress is not being saved, over everything (root for its
// watcher, canvas for the line).
void BuildSaveNotice(engine::GameObject& root, engine::GameObject& canvas);

// The sound operator with its groups and clips, and the music.
void BuildSound(engine::GameObject& root, Wiring& wiring);

}  // namespace scene
