#include "Scripts/Logic/EnemyAppearance.h"

#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/World.h"

namespace game {
namespace {

// A piece the figure does not draw (yet) has no holder.
void Dress(engine::SpriteRenderer* holder, engine::AssetName picture) {
    if (holder != nullptr) {
        holder->sprite = picture;
    }
}

}  // namespace

void EnemyAppearance::Change(int enemyID) {
    // A negative index comes only from a store edited outside the game (no opponent loaded):
    // it keeps the last look, as one past the end does.
    if (enemyID < 0 || static_cast<std::size_t>(enemyID) >= sprites.size()) {
        world().log().Info("EnemyApperance : No enemyID Matching");
        return;
    }
    const EnemySprite& set = sprites[static_cast<std::size_t>(enemyID)];
    Dress(arm1, set.arm1);
    Dress(arm2, set.arm2);
    Dress(arm3, set.arm3);
    Dress(hand1, set.hand1);
    Dress(hand2, set.hand2);
    Dress(hand3, set.hand3);
    Dress(fist, set.fist);
    Dress(head, set.head);
    Dress(torso, set.torso);
    Dress(face0, set.face0);
    Dress(face1, set.face1);
    Dress(face2, set.face2);
}

void EnemyAppearance::ChangeFace(int faceNum) {
    engine::SpriteRenderer* const faces[] = {face0, face1, face2};
    for (engine::SpriteRenderer* face : faces) {
        face->gameObject().SetActive(false);
    }
    sweatEffect->Stop();
    if (faceNum < 0 || faceNum > 2) {
        return;
    }
    faces[faceNum]->gameObject().SetActive(true);
    if (faceNum == 2) {
        sweatEffect->Play();
    }
}

}  // namespace game
