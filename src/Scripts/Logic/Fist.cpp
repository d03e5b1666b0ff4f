#include "Scripts/Logic/Fist.h"

#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/World.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/SoundOperator.h"

namespace game {

void Fist::Awake() {
    // Here rather than at Start: Init, right after the fist is made, already needs them.
    anim = gameObject().GetComponent<engine::Animator>();
    btnCancel = gameObject().GetComponent<engine::Button>();
}

void Fist::Start() {
    gameObject().SetLocalScale({1, 1, 0});
    btnCancel->AddListener([this] { Cancel(); });
    Park();
}

void Fist::Init(float newRestMin, float newRestMax, float newPunchSpeed) {
    restMin = newRestMin;
    restMax = newRestMax;
    speed = newPunchSpeed;
    isActing = false;
    isPausing = true;
    restTime = world().random.Range(restMin, restMax);
    anim->speed = speed;
    anim->Rebind();
}

void Fist::Pause(bool value) {
    isPausing = value;
    // Speed 0 freezes a flight where it is. A resume sets the flight speed even during a rest,
    // where ResetFist had left 1.
    anim->speed = value ? 0 : speed;
}

void Fist::Update() {
    if (isPausing) {
        return;
    }
    if (isActing) {
        if (anim->IsInState("Wait")) {
            anim->Play("Play");
            SoundOperator::instance->PlaySound(SoundOperator::ID::PunchWarning);
            btnCancel->interactable = true;
            anim->speed = speed;
            ChangePosition();
        } else if (anim->IsInState("Hit") || (btnCancel->interactable && anim->IsInState("Stop"))) {
            // A long frame can carry the animation through the whole landing into "Stop": the
            // flight is over all the same, and a fist left live there would never land, never
            // fly again and take taps while unseen.
            GameCore::instance->PunchPlayerAttacked();
            ResetFist();
            SoundOperator::instance->PlaySound(SoundOperator::ID::Punch);
        }
        return;
    }
    if (restTime > 0) {
        restTime -= world().time.deltaTime;
    } else {
        isActing = true;
    }
    if (anim->IsInState("Stop")) {
        Park();
        anim->Play("Wait");
    }
}

void Fist::ChangePosition() {
    engine::Random& random = world().random;
    const FistArea& band = *FistArea::instance;
    const float x = random.Range(band.Left(), band.Right());
    const float y = random.Range(band.Bottom(), band.Top());
    gameObject().SetWorldPosition({x, y, 0});
    GameCore::instance->PunchEnemyReady();
}

void Fist::Cancel() {
    anim->Play("Cancel");
    SoundOperator::instance->PlaySound(SoundOperator::ID::PunchCancel);
    ResetFist();
    GameCore::instance->PunchEnemyCancelScoreAdd();
}

void Fist::ResetFist() {
    btnCancel->interactable = false;
    anim->speed = 1;
    restTime = world().random.Range(restMin, restMax);
    isActing = false;
    GameCore::instance->PunchEnemyStop();
}

void Fist::Park() {
    gameObject().SetLocalPosition({kParkedX, kParkedY, 0});
}

}  // namespace game
