/*
 * Looks up the object's animator and gives it a random speed; an object without one is left alone.
 */
#include "Scripts/Logic/RandomAnimationSpeed.h"

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/World.h"

namespace game {

void RandomAnimationSpeed::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    if (animator != nullptr) {
        animator->speed = world().random.Range(0.3f, 1.0f);
    }
}

}  // namespace game
