// Builds the whole game: the game's components on objects of their own, the world-space battle
// frame, and the canvas with every screen, back to front as they are drawn.
#include "Scene/Scene.h"

#include <string>
#include <utility>

#include "Engine/CanvasScaler.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/JsonWriter.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Engine/World.h"
#include "Scene/EnemyLooks.h"
#include "Scene/Layout.h"
#include "Scene/ScreenFit.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/DevMode.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/Localize.h"
#include "Scripts/Logic/PlayerInfo.h"
#include "Scripts/Logic/ScreenSizeController.h"
#include "Scripts/Logic/Shake.h"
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

SceneIndex::Handler Wiring::Handler(std::string_view name, SceneIndex::Handler action) {
    index.handlers.emplace_back(std::string(name), action);
    return action;
}

SceneIndex::Handler Wiring::Handler(std::string_view name, void (game::UIOperator::*handler)()) {
    game::UIOperator* target = &ui;
    return Handler(name, [target, handler] { (target->*handler)(); });
}

void Wiring::DumpSection(SceneIndex::DumpSection section) {
    index.dumpSections.push_back(std::move(section));
}

void Wiring::TapTarget(std::string_view kind, SceneIndex::TapTarget where) {
    index.tapTargets.emplace_back(std::string(kind), std::move(where));
}

bool SceneIndex::CallHandler(std::string_view name) const {
    for (const auto& [handlerName, handler] : handlers) {
        if (handlerName == name) {
            handler();
            return true;
        }
    }
    return false;
}

namespace {

void DumpEnemy(engine::JsonWriter& out, const game::Enemy& enemy) {
    out.BeginObject();
    out.Field("Id", enemy.Id);
    out.Field("Power", enemy.Power);
    out.Field("WeakChance", enemy.WeakChance);
    out.Field("StrongChance", enemy.StrongChance);
    out.Field("FistSpeed", enemy.FistSpeed);
    out.Field("FistIntervalMin", enemy.FistIntervalMin);
    out.Field("FistIntervalMax", enemy.FistIntervalMax);
    out.Field("FistNumber", enemy.FistNumber);
    out.Field("FistPower", enemy.FistPower);
    out.Field("TrashNumber", enemy.TrashNumber);
    out.EndObject();
}

// The match as the flow and the duel keep it.
void DumpMatch(engine::JsonWriter& out, const game::GameCore& core, const game::UIOperator& ui) {
    out.Field("state", game::GameStateName(core.gameState));
    out.Field("resultState", game::ResultStateName(core.resultState));
    out.Field("round", core.round);
    out.Field("roundl", core.roundl);
    out.Field("winningRate", core.winningRate);
    out.Field("gameTime", core.gameTime);
    out.Field("maxGameTime", core.maxGameTime);
    out.Key("enemy");
    DumpEnemy(out, core._enemy);
    out.Field("enemyPowerDice", core.enemyPowerDice);
    out.Field("enemyActingTime", core.enemyActingTime);
    out.Field("faceNum", core.faceNum);
    out.Field("isTimeToShowUnlock", core.isTimeToShowUnlock);
    out.Field("isTimeToShowEnding", core.isTimeToShowEnding);
    out.Field("preventDoubleClickFlag", ui.preventDoubleClickFlag);
    out.Field("isFirstBackButton", core.isFirstBackButton);
    out.Field("timeBackButton", core.timeBackButton);
}

// The name of the language whose texts are shown (null before the first one is loaded).
void DumpLanguage(engine::JsonWriter& out) {
    out.Key("language");
    if (const auto& language = game::Localize::LoadedLanguage()) {
        out.String(*language);
    } else {
        out.Null();
    }
}

// The notice sits low in the middle. In a developer build the duel also tints the two corners of
// its developer strip, where a tap wins (left) or loses (right) the round at once.
void BuildDevNotice(engine::GameObject& root, engine::GameObject& canvas, Wiring& wiring,
                    bool developerMode) {
    auto& dev = Node(root, "DevMode").AddComponent<game::DevMode>();
    dev.isDevMode = developerMode;
    engine::Text& notice = PlainLabel(canvas, "devModeNotice", "DEV MODE", 0, -938, 300, 44,
                                      {34, palette::kCream, 6, palette::kInk});
    dev.devModeNotice = &wiring.Hold("devModeNotice", notice.gameObject());
    ScreenFit::Anchor(notice.gameObject(), 0, -1);
    if (!developerMode) {
        return;
    }
    // 10 % of the width and 4 % of the height of the screen.
    constexpr float kCornerWidth = 108;
    constexpr float kCornerHeight = 76.8f;
    engine::GameObject& strip = Node(*wiring.core.battleUI, "DeveloperStrip");
    ScreenFit::StretchToScreen(strip);
    for (const float side : {-1.0f, 1.0f}) {
        Picture(strip, side < 0 ? "WinCorner" : "LoseCorner", {}, side * (540 - kCornerWidth / 2),
                -960 + kCornerHeight / 2, kCornerWidth, kCornerHeight,
                side < 0 ? engine::Hex(0x1b998b, 0.45f) : engine::Hex(0xd7263d, 0.45f));
    }
}

}  // namespace

SceneIndex Build(engine::World& world, const BuildOptions& options) {
    // A new scene is a new run of the game: no language applied yet.
    game::Localize::BeginScene(world);
    engine::GameObject& root = world.root();
    SceneIndex index;
    engine::GameObject& controller = Node(root, "GameCore");
    auto& core = controller.AddComponent<game::GameCore>();
    auto& ui = Node(root, "UIOperator").AddComponent<game::UIOperator>();
    Node(root, "PlayerInfo").AddComponent<game::PlayerInfo>();
    Wiring wiring{core, ui, index};
    wiring.DumpSection([&core, &ui](engine::JsonWriter& out) { DumpMatch(out, core, ui); });
    AddLooksAndShake(controller, wiring);
    wiring.DumpSection(DumpLanguage);

    engine::GameObject& worldSpace = Node(root, "World");
    // The whole room jolts as one, so no seam opens between its pieces; the HUD stays put.
    ScreenShake(wiring).target.push_back(&worldSpace);
    // The wall runs on past the battle picture on screens wider or taller than 9:16.
    auto& wall = Sprite(worldSpace, "Backdrop", Art("pixel_white"), 0, 0,
                        Px(2 * kWidestCanvasWidth), Px(kTallestCanvasHeight + 200));
    wall.color = palette::kWall;
    BuildBattleFrame(worldSpace, wiring);
    BuildTrash(worldSpace, wiring);
    DumpFistsAmongTheWorld(wiring);

    // Made before the canvas, so the canvas is fitted before it first lays itself out.
    auto& fit = Node(root, "ScreenSizeController").AddComponent<game::ScreenSizeController>();
    engine::GameObject& canvas = CanvasRoot(root, "Canvas");
    fit.canvasList.push_back(canvas.GetComponent<engine::CanvasScaler>());
    BuildLobby(canvas, wiring);
    BuildBattleHud(canvas, wiring);
    BuildPunchExchange(wiring);
    BuildSpeech(wiring);
    BuildFists(canvas, worldSpace, wiring);
    BuildTutorial(canvas, wiring);
    BuildResult(canvas, wiring);
    BuildPause(canvas, wiring);
    BuildIntro(canvas, wiring);
    BuildDialogs(canvas, wiring);
    BuildDevNotice(root, canvas, wiring, options.developerMode);
    BuildCurtain(canvas, wiring);
    BuildGamesService(root, canvas, wiring);
    BuildSaveNotice(root, canvas);

    BuildSound(root, wiring);
    return index;
}

}  // namespace scene
