/*
 * Turns the screen's shape into flight bounds and hands pause, halt and tap calls on to the items
 * under area. Start must have set the bounds before Create, because each new item's Initialize
 * reads them through instance. A new item stays paused from its own Start until Pause(false)
 * reaches it.
 */
#include "Scripts/Logic/TrashArea.h"

#include "Engine/GameObject.h"
#include "Scripts/Logic/Trash.h"

namespace game {

template <class Action>
void TrashArea::ForEachItem(const Action& action) const {
    // Children without a Trash are skipped.
    for (std::size_t i = 0; i < area->childCount(); ++i) {
        if (Trash* trash = area->GetChild(i).GetComponent<Trash>()) {
            action(*trash);
        }
    }
}

void TrashArea::Awake() {
    instance = this;
}

void TrashArea::Start() {
    const float width = static_cast<float>(world().screen.width);
    const float height = static_cast<float>(world().screen.height);
    const engine::Camera& camera = world().camera;
    // 30 % of the width beyond either side, so items fly in and out of sight whole.
    left_ = camera.ScreenToWorldPoint({-0.3f * width, 0, 0}).x;
    right_ = camera.ScreenToWorldPoint({width + 0.3f * width, 0, 0}).x;
    // 2 % in from the lower and upper edges: on a screen 1000 pixels high, heights 20 and 980.
    bottom_ = camera.ScreenToWorldPoint({0, 0.02f * height, 0}).y;
    top_ = camera.ScreenToWorldPoint({0, height - 0.02f * height, 0}).y;
}

void TrashArea::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void TrashArea::Create(int num) {
    DestroyAll();
    for (int i = 0; i < num; ++i) {
        engine::GameObject& copy = world().Instantiate(item, *area);
        copy.GetComponent<Trash>()->Initialize();
    }
}

void TrashArea::Pause(bool value) {
    ForEachItem([value](Trash& trash) { trash.Pause(value); });
}

void TrashArea::Disable() {
    ForEachItem([](Trash& trash) { trash.Disable(); });
}

void TrashArea::CheckTouchEvent() {
    // A hit does not use up the tap, so overlapping items can each react to it.
    ForEachItem([](Trash& trash) { trash.CheckTouchEvent(); });
}

void TrashArea::DestroyAll() {
    // From the back: outside a frame a destroyed child leaves the list at once.
    for (std::size_t i = area->childCount(); i-- > 0;) {
        world().Destroy(area->GetChild(i));
    }
}

}  // namespace game
