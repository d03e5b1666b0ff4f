#pragma once

#include "Engine/Component.h"
#include "Engine/World.h"

namespace engine {
class GameObject;
}

namespace game {

class Trash;

// Where the bottles and mugs fly, and the owner of them: every child of `area` is an item, made
// from the item template at a round's set-up and thrown again and again until the round ends.
// The bounds are world units, fixed from the screen when the area first becomes active.
class TrashArea : public engine::Component {
  public:
    static inline TrashArea* instance = nullptr;

    // Set by the scene: the items' parent, and the template of one item (a Trash with its
    // animator).
    engine::GameObject* area = nullptr;
    engine::Prefab item;

    // Items enter and leave beyond these sides; the table's band starts at Bottom.
    float Left() const { return left_; }
    float Right() const { return right_; }
    float Bottom() const { return bottom_; }
    float Top() const { return top_; }

    // Replaces the items with `num` new ones, each thrown at once.
    void Create(int num);
    void Pause(bool value);
    void Disable();
    // Passes this frame's tap to every item, in child order.
    void CheckTouchEvent();
    void DestroyAll();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    template <class Action>
    void ForEachItem(const Action& action) const;

    float left_ = 0;
    float right_ = 0;
    float bottom_ = 0;
    float top_ = 0;
};

}  // namespace game
