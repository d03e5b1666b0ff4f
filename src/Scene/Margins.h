#pragma once

namespace engine {
class GameObject;
}

namespace scene {

// What a screen of another shape than 9:16 sees beyond the 1080 x 1920 reference: at the sides
// (up to 3:4) and above and below it (up to 9:21), more of the same room, never an empty band.
// Each adds its pieces to the screen's background before the reference picture, which covers
// their middle.
// Night sky at the sides and above, the ground at the sides and below.
void AddIntroMargins(engine::GameObject& intro);
// Wall, counter and floor at the sides; wall and lamp chains above, floor below.
void AddLobbyMargins(engine::GameObject& back);
// In world units: wall and lamp chains above battle_back, the table on towards the player.
void AddBattleMargins(engine::GameObject& frame);
// The title sign's chains on up from the top of its picture (`top`, in the sign's units), so a
// sign hung from the top of the reference still hangs from the top of a taller screen.
void AddSignChains(engine::GameObject& sign, float top);

}  // namespace scene
