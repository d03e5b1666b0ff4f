#pragma once

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {
class EnemyAppearance;
class Shake;
}  // namespace game

namespace scene {

struct Wiring;

// Puts the opponent's looks (with the ten opponents' picture sets) and the screen shake on the
// match controller's object, and adds both to the dump. The screens that build the figure and
// the shaken objects wire them through the two accessors below.
void AddLooksAndShake(engine::GameObject& controller, Wiring& wiring);
game::EnemyAppearance& Looks(const Wiring& wiring);
game::Shake& ScreenShake(const Wiring& wiring);

// The picture of a node built by the battle frame's Pivoted: its child "Picture".
engine::SpriteRenderer* PictureOf(engine::GameObject& pivot);

// The drops that fly off the opponent's head while it is weak; `head` turns with the head.
void BuildSweat(engine::GameObject& head, Wiring& wiring);

// "Dazed" on `head`: the face of the opponent struck on the head (enemyNN_face_dazed), hidden
// until the head's animation shows it; it wears the face of whoever the figure wears then.
void BuildDazedFace(engine::GameObject& head, Wiring& wiring);

}  // namespace scene
