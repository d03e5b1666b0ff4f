#pragma once

#include "Engine/Component.h"

namespace engine {
class Animator;
}

namespace game {

// Plays the animation of its object at a random speed from 0.3 to 1 (drawn when the object first
// becomes active), so the tavern's lamps, crowd and bunting do not move in step.
class RandomAnimationSpeed : public engine::Component {
  public:
    void Start() override;

  private:
    engine::Animator* animator = nullptr;
};

}  // namespace game
