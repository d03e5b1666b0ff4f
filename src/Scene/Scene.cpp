// Builds the whole game: the game's components on objects of their own, the world-space battle
// frame, and the canvas with every screen, back to front as they are drawn.
#include "Scene/Scene.h"

#include <string>

#include "Engine/AudioSource.h"
#include "Engine/GameObject.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Scene/AudioClips.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/DevMode.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/PlayerInfo.h"
#include "Scripts/Logic/UIOperator.h"

namespace scene {

engine::GameObject& Wiring::Hold(std::string_view field, engine::GameObject& object) {
    index.objects.emplace_back(std::string(field), &object);
    return object;
}

engine::Text& Wiring::Hold(std::string_view field, engine::Text& text) {
    index.texts.emplace_back(std::string(field), &text);
    return text;
}

namespace {

void BuildMusic(engine::GameObject& root) {
    engine::GameObject& sound = Node(root, "Sound");
    auto& music = Node(sound, "musicGroup").AddComponent<engine::AudioSource>();
    music.clip = Clip("music_jig");
    music.loop = true;
    music.playOnAwake = true;
    music.volume = 0.6f;
}

void BuildDevNotice(engine::GameObject& root, engine::GameObject& canvas, Wiring& wiring,
                    bool developerMode) {
    auto& dev = Node(root, "DevMode").AddComponent<game::DevMode>();
    dev.isDevMode = developerMode;
    engine::Text& notice =
        Label(canvas, "devModeNotice", "DEV MODE", 0, -930, 600, 60, styles::kSmall);
    dev.devModeNotice = &wiring.Hold("devModeNotice", notice.gameObject());
}

}  // namespace

SceneIndex Build(engine::World& world, const BuildOptions& options) {
    engine::GameObject& root = world.root();
    SceneIndex index;
    auto& core = Node(root, "GameCore").AddComponent<game::GameCore>();
    auto& ui = Node(root, "UIOperator").AddComponent<game::UIOperator>();
    Node(root, "PlayerInfo").AddComponent<game::PlayerInfo>();
    Wiring wiring{core, ui, index};

    engine::GameObject& worldSpace = Node(root, "World");
    // The wall runs on past the battle picture on screens wider than 9:16.
    auto& wall = Sprite(worldSpace, "Backdrop", Art("pixel_white"), 0, 0, 20, 12);
    wall.color = palette::kWall;
    BuildBattleFrame(worldSpace, wiring);

    engine::GameObject& canvas = CanvasRoot(root, "Canvas");
    BuildLobby(canvas, wiring);
    BuildBattleHud(canvas, wiring);
    engine::GameObject& tutorial = wiring.Hold("tutorialUI", Node(canvas, "tutorialUI"));
    core.tutorialUI = &tutorial;
    tutorial.SetActive(false);
    BuildResult(canvas, wiring);
    BuildPause(canvas, wiring);
    BuildIntro(canvas, wiring);
    BuildDevNotice(root, canvas, wiring, options.developerMode);
    BuildCurtain(canvas, wiring);

    BuildMusic(root);
    return index;
}

}  // namespace scene
