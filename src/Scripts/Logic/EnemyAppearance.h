#pragma once

#include <vector>

#include "Engine/AssetName.h"
#include "Engine/Component.h"

namespace engine {
class ParticleEffect;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Dresses the opponent across the table: all twelve pictures of the opponent loaded for the
// round, and the face of its mood, with sweat on the weak one. Sits on the match controller's
// object.
class EnemyAppearance : public engine::Component {
  public:
    // One opponent's pictures.
    struct EnemySprite {
        engine::AssetName arm1, arm2, arm3;
        engine::AssetName hand1, hand2, hand3;
        engine::AssetName fist, head, torso;
        engine::AssetName face0, face1, face2;
    };

    // The figure's picture holders, set by the scene; each shows the piece of the same name.
    engine::SpriteRenderer* arm1 = nullptr;
    engine::SpriteRenderer* arm2 = nullptr;
    engine::SpriteRenderer* arm3 = nullptr;
    engine::SpriteRenderer* hand1 = nullptr;
    engine::SpriteRenderer* hand2 = nullptr;
    engine::SpriteRenderer* hand3 = nullptr;
    engine::SpriteRenderer* fist = nullptr;
    engine::SpriteRenderer* head = nullptr;
    engine::SpriteRenderer* torso = nullptr;
    // The three faces (normal, straining, weak); at most one is shown.
    engine::SpriteRenderer* face0 = nullptr;
    engine::SpriteRenderer* face1 = nullptr;
    engine::SpriteRenderer* face2 = nullptr;
    engine::ParticleEffect* sweatEffect = nullptr;  // runs while the weak face shows
    // One set per opponent: index = the opponent's Id - 1.
    std::vector<EnemySprite> sprites;

    // Dresses the figure with set enemyID; an index without a set changes nothing.
    void Change(int enemyID);
    // 0 normal, 1 straining, 2 weak (with sweat); any other number shows no face.
    void ChangeFace(int faceNum);
};

}  // namespace game
