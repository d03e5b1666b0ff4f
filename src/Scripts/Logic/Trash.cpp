#include "Scripts/Logic/Trash.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/World.h"
#include "Scripts/Logic/GameCore.h"
#include "Scripts/Logic/SoundOperator.h"
#include "Scripts/Logic/TrashArea.h"

namespace game {

namespace {

// Where this frame's tap is: on a touch screen the first touch (the only one the duel takes),
// otherwise the mouse pointer.
engine::Vector2 TapPosition(const engine::Input& input) {
    if (input.touchSupported() && input.touchCount() > 0) {
        return input.GetTouch(0).position;
    }
    return input.mousePosition();
}

}  // namespace

void Trash::Awake() {
    anim_ = gameObject().GetComponent<engine::Animator>();
}

// A new item has been thrown already; it waits for the area to let it go.
void Trash::Start() {
    velocityY = 0;
    isPausing = true;
    isHalted = false;
    isTouchable = true;
}

void Trash::Pause(bool value) {
    isPausing = value;
}

void Trash::Disable() {
    isHalted = true;
    isTouchable = false;
}

void Trash::Initialize() {
    if (isHalted) {
        return;
    }
    engine::Random& random = world().random;
    const TrashArea& area = *TrashArea::instance;
    velocityX = random.Range(velMin, velMax);
    // From a little below the middle of the screen up to its top edge.
    const float y = random.Range(area.Bottom() + area.Bottom() * -0.7f, area.Top());
    float x = area.Left();
    if (random.Value() >= 0.5f) {
        x = area.Right();
        velocityX = -velocityX;
    }
    // velocityY and the spin carry over: a hit item keeps what its fall gave it.
    gameObject().SetWorldPosition({x, y, 0});
    Show(random.Value() < 0.5f ? Visual::Bottle : Visual::Mug);
    anim_->Play("Visible");
    isTouchable = true;
}

void Trash::Show(Visual look) {
    visual = look;
    const Sprite& sprite = look == Visual::Bottle ? sprBottle : sprMug;
    spr->sprite = sprite.picture;
    spr->gameObject().SetSize(sprite.size);
}

void Trash::Update() {
    if (isPausing) {
        return;
    }
    const float dt = world().time.deltaTime;
    velocityY -= gravity;
    engine::GameObject& self = gameObject();
    self.SetWorldPosition(self.WorldPosition() +
                          engine::Vector3{velocityX * dt, velocityY * dt, 0});
    // Where it now is, worked out once: turning its picture and bouncing leave it there.
    engine::Vector3 at = self.WorldPosition();
    Spin(dt);
    BounceOnTable(at.y);
    // The hit reaction is over: back into the throw.
    if (anim_->IsInState("Invisible")) {
        Initialize();
        at = self.WorldPosition();
    }
    const TrashArea& area = *TrashArea::instance;
    const float x = at.x;
    if (x < area.Left() || x > area.Right()) {
        if (isHalted) {
            self.SetActive(false);
        } else {
            Initialize();
        }
    }
}

// Tumbles the way it flies: clockwise to the right, counter-clockwise otherwise.
void Trash::Spin(float dt) {
    const float angle = world().random.Range(200.0f, 400.0f) * dt;
    engine::GameObject& picture = spr->gameObject();
    picture.SetLocalRotation(picture.transform.localRotation + (velocityX > 0 ? -angle : angle));
}

// The table's surface wobbles within its band, so the bounces do not all land on one line.
void Trash::BounceOnTable(float height) {
    const TrashArea& area = *TrashArea::instance;
    const float surface = area.Bottom() + world().random.Value() * tableBumpSpan;
    if (height > surface) {
        return;
    }
    bumpPower = std::max(std::abs(velocityY) * 0.95f, 5.0f);
    velocityY = bumpPower;
    SoundOperator::instance->PlaySoundRandomPitch(Clink(), 0.9f, 1.2f, 0.2f, 0.5f);
}

SoundOperator::ID Trash::Clink() const {
    return visual == Visual::Bottle ? SoundOperator::ID::Bottle : SoundOperator::ID::Mug;
}

void Trash::CheckTouchEvent() {
    if (!isTouchable) {
        return;
    }
    const engine::Vector2 tap = TapPosition(world().input);
    const engine::Vector3 point = world().camera.ScreenToWorldPoint({tap.x, tap.y, 0});
    const engine::Vector3 at = gameObject().WorldPosition();
    const float dx = at.x - point.x;
    const float dy = at.y - point.y;
    if (dx * dx + dy * dy >= radius * radius) {
        return;
    }
    isTouchable = false;
    GameCore::instance->Pull();
    anim_->Play("Touch");
    // It drops where it was hit.
    velocityX = 0;
    velocityY = 0;
    SoundOperator::instance->PlaySound(Clink());
}

}  // namespace game
