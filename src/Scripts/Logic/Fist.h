#pragma once

#include "Engine/Component.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace game {

// One of the opponent's fists. It rests off-screen, flies in at a random place of the fist area,
// and either lands on the player or is tapped away; then it rests again, until the round ends.
// Its Animator: "Wait" (the first state), "Play" (the flight, leading to "Hit" when the fist
// reaches the player), "Hit" and "Cancel" (each leading to "Stop" sooner than the shortest rest,
// or a resting fist would land twice), "Stop".
class Fist : public engine::Component {
  public:
    // Where a resting fist waits, in its area's units: off every screen.
    static constexpr float kParkedX = -3000;
    static constexpr float kParkedY = -3000;

    // Found on the fist's own object when it is made.
    engine::Animator* anim = nullptr;
    engine::Button* btnCancel = nullptr;  // takes clicks only while the fist flies

    float restMin = 0;
    float restMax = 0;
    float speed = 0;  // the animation's speed in flight and after a resume
    float restTime = 0;
    bool isActing = false;  // the rest is over: about to fly, flying or landing
    bool isPausing = false;

    // Right after the fist is made: its rest range and speed; it starts paused.
    void Init(float newRestMin, float newRestMax, float newPunchSpeed);
    void Pause(bool value);

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Cancel();
    void ResetFist();
    void ChangePosition();
    void Park();
};

}  // namespace game
