#include "Scripts/Logic/Shake.h"

#include <algorithm>

#include "Engine/GameObject.h"
#include "Engine/World.h"

namespace game {

void Shake::ShakeSmall() {
    movement = Movement::Constant;
    playing = true;
    shakeTime = 0.2f;
    shakePower = 0.05f;
}

void Shake::ShakeBig() {
    movement = Movement::Constant;
    playing = true;
    shakeTime = 0.3f;
    shakePower = 0.3f;
}

void Shake::ShakeLong() {
    movement = Movement::Accel;
    playing = true;
    shakeTime = 2;
    shakePower = 0;
    shakeAddPower = 0.001f;
}

void Shake::Start() {
    originalPositions.clear();
    for (const engine::GameObject* object : target) {
        originalPositions.push_back(object->WorldPosition());
    }
    playing = false;
}

void Shake::Update() {
    if (!playing) {
        return;
    }
    engine::Random& random = world().random;
    const std::size_t count = std::min(target.size(), originalPositions.size());
    for (std::size_t i = 0; i < count; ++i) {
        target[i]->SetWorldPosition(originalPositions[i] + random.InsideUnitSphere() * shakePower);
    }
    if (shakeTime > 0) {
        shakeTime -= world().time.deltaTime;
        if (movement == Movement::Accel) {
            shakePower += shakeAddPower;
        }
        return;
    }
    shakeTime = -1;
    if (movement == Movement::Accel) {
        // The fade is per frame, four times as fast as the swell.
        shakePower -= 4 * shakeAddPower;
        if (shakePower <= 0) {
            Stop();
        }
        return;
    }
    Stop();
}

// Switched off mid-shake (its object hidden), nothing would move the targets back: leave them at
// rest, and go on from there when switched on again.
void Shake::OnDisable() {
    PutBackAtRest();
}

void Shake::Stop() {
    shakePower = 0;
    playing = false;
    PutBackAtRest();
}

void Shake::PutBackAtRest() {
    const std::size_t count = std::min(target.size(), originalPositions.size());
    for (std::size_t i = 0; i < count; ++i) {
        target[i]->SetWorldPosition(originalPositions[i]);
    }
}

}  // namespace game
