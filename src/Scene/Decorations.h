#pragma once

namespace engine {
class GameObject;
}

namespace scene {

// The tavern's small movements that nothing waits for: lamps flickering, bunting and the title
// sign swaying, the crowd shifting on its benches. Each plays at a speed of its own
// (RandomAnimationSpeed), so no two move in step.

// World units: the flicker of the two lamps painted in battle_back and the bunting between them.
void AddBattleDecorations(engine::GameObject& frame);
// Canvas units: the flicker of the lamp beside the lobby's shelf.
void AddLobbyDecorations(engine::GameObject& back);
// A node under `parent` that shifts gently from side to side, for the crowd to sit in.
engine::GameObject& CrowdBench(engine::GameObject& parent);
// Lets a sign hung from its node's origin swing a little.
void SwingGently(engine::GameObject& sign);

}  // namespace scene
