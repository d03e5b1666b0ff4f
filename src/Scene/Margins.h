#pragma once

namespace engine {
class GameObject;
}

namespace scene {

// What a screen taller than 9:16 (up to 9:21) sees above and below the 1080 x 1920 reference:
// more of the same room, never an empty band. Each adds its pieces to the screen's background,
// right after the reference picture.
void AddIntroMargins(engine::GameObject& intro);  // night sky above, the ground below
void AddLobbyMargins(engine::GameObject& back);   // wall and lamp chains above, floor below
// In world units: wall and lamp chains above battle_back, the table on towards the player.
void AddBattleMargins(engine::GameObject& frame);
// The title sign's chains on up from the top of its picture (`top`, in the sign's units), so a
// sign hung from the top of the reference still hangs from the top of a taller screen.
void AddSignChains(engine::GameObject& sign, float top);

}  // namespace scene
