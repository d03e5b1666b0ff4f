#include "Scene/Decorations.h"

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/SpriteRenderer.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scripts/Logic/RandomAnimationSpeed.h"

namespace scene {
namespace {

using engine::TrackProperty;

// "Flicker", looped: the light brightens and dims unevenly, swelling a little.
engine::AnimationControllerPtr FlickerController() {
    return Controller(
        {State("Flicker", 1.6f, true, "",
               {Keys("", TrackProperty::Alpha,
                     {{0, 0.7f}, {0.4f, 1}, {0.7f, 0.8f}, {1.1f, 0.95f}, {1.6f, 0.7f}}),
                Keys("", TrackProperty::ScaleUniform, {{0, 1}, {0.8f, 1.05f}, {1.6f, 1}})})});
}

// "Sway", looped: a turn either way about the node's origin, `degrees` at most.
engine::AnimationControllerPtr SwayController(float period, float degrees) {
    return Controller({State("Sway", period, true, "",
                             {Keys("", TrackProperty::Rotation,
                                   {{0, -degrees}, {period / 2, degrees}, {period, -degrees}})})});
}

// "Shift", looped: a little to one side and back.
engine::AnimationControllerPtr ShiftController(float period, float distance) {
    return Controller(
        {State("Shift", period, true, "",
               {Keys("", TrackProperty::PositionX,
                     {{0, -distance}, {period / 2, distance}, {period, -distance}})})});
}

void MovesAtItsOwnSpeed(engine::GameObject& node, engine::AnimationControllerPtr controller) {
    node.AddComponent<engine::Animator>(std::move(controller));
    node.AddComponent<game::RandomAnimationSpeed>();
}

// The lamps of battle_back hang at 370 either side of the middle, their bodies 330 below its top.
constexpr float kBattleLampX = 370;
constexpr float kBattleLampY = 960 - 330;

}  // namespace

void AddBattleDecorations(engine::GameObject& frame) {
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& glow =
            Sprite(frame, side < 0 ? "LampGlowLeft" : "LampGlowRight", Art("lamp_glow"),
                   Px(side * kBattleLampX), Px(kBattleLampY), Px(380), Px(380))
                .gameObject();
        MovesAtItsOwnSpeed(glow, FlickerController());
    }
    // Nailed under the beam between the lamps, behind the crowd and the opponent.
    engine::GameObject& bunting = Node(frame, "Bunting", 0, Px(790));
    Sprite(bunting, "Pennants", Art("bunting"), 0, Px(-90), Px(580), Px(180));
    MovesAtItsOwnSpeed(bunting, SwayController(3.2f, 1.2f));
}

void AddLobbyDecorations(engine::GameObject& back) {
    // lobby_back's lamp by the shelf of bottles.
    engine::GameObject& glow =
        Picture(back, "LampGlow", Art("lamp_glow"), -340, 780, 420, 420).gameObject();
    MovesAtItsOwnSpeed(glow, FlickerController());
}

engine::GameObject& CrowdBench(engine::GameObject& parent) {
    engine::GameObject& bench = Node(parent, "CrowdBench");
    MovesAtItsOwnSpeed(bench, ShiftController(4.4f, Px(7)));
    return bench;
}

void SwingGently(engine::GameObject& sign) {
    MovesAtItsOwnSpeed(sign, SwayController(3.6f, 1));
}

}  // namespace scene
