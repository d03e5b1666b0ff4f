/*
 * Polls the lock marks on every Update but rewrites the picture and label only when the answer
 * changes; applied_ forces one write after each enable.
 */
#include "Scene/LockedLook.h"

#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"

namespace scene {

namespace {
constexpr float kLockedLabelAlpha = 0.5f;
}

void LockedLook::OnEnable() {
    applied_ = false;
    Update();
}

void LockedLook::Update() {
    bool isLocked = false;
    for (const engine::GameObject* mark : lockMarks) {
        // One active mark is enough to lock; an empty list counts as open.
        isLocked = isLocked || mark->activeInHierarchy();
    }
    if (!applied_ || isLocked != shownLocked_) {
        Apply(isLocked);
    }
}

void LockedLook::Apply(bool isLocked) {
    shownLocked_ = isLocked;
    applied_ = true;
    image->sprite = isLocked ? locked : open;
    label->color.a = isLocked ? kLockedLabelAlpha : 1.0f;
}

}  // namespace scene
