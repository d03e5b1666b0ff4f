#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// Jolts a fixed set of objects around their resting places: a small jolt for a won or lost
// round, a big one for a landing fist, a long swelling tremor when an Endless round powers up.
// It sits on the match controller's object; a preset only sets the fields, Update moves.
class Shake : public engine::Component {
  public:
    enum class Movement : std::int32_t {
        Decel = 0,     // no preset picks it; once its time is up it stops like Constant
        Accel = 1,     // grows every frame while the time runs, then fades to 0
        Constant = 2,  // the same power until the time is up, then stops at once
    };

    std::vector<engine::GameObject*> target;         // set by the scene
    std::vector<engine::Vector3> originalPositions;  // world positions, recorded at Start
    Movement movement = Movement::Decel;
    float shakeTime = 0;      // seconds left of the main phase; -1 once it is over
    float shakePower = 0;     // the farthest a target strays this frame (world units)
    float shakeAddPower = 0;  // growth per frame in Accel
    bool playing = false;

    void ShakeSmall();
    void ShakeBig();
    void ShakeLong();

    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Stop();
    void PutBackAtRest();
};

}  // namespace game
