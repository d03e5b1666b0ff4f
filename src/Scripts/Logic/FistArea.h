#pragma once

#include "Engine/Component.h"
#include "Engine/World.h"

namespace engine {
class GameObject;
}

namespace game {

// The band of the screen where the opponent's fists fly in, and the owner of those fists: it
// makes them for a round, pauses them, hides them at the result and destroys them. Its enabled
// switch only marks whether the round has fists; nothing here depends on it.
class FistArea : public engine::Component {
  public:
    static inline FistArea* instance = nullptr;

    // Set by the scene: the parent of every fist, and the fist's template (an object with a
    // Fist, its Animator and its Button).
    engine::GameObject* area = nullptr;
    engine::Prefab fistPrefab;

    // The band in world units, fixed from the screen when the area first becomes active.
    float Left() const { return left; }
    float Right() const { return right; }
    float Bottom() const { return bottom; }
    float Top() const { return top; }

    // Replaces the fists with `num` new ones (none for 0 or less), each resting between
    // enemyPunchIntervalMin and enemyPunchIntervalMax seconds and flying at enemyPunchSpeed.
    void Create(int num, float enemyPunchIntervalMin, float enemyPunchIntervalMax,
                float enemyPunchSpeed);
    void Pause(bool value);
    // Hides every fist at once; hidden fists do nothing more.
    void Disable();
    // The fists go at the end of the frame.
    void DestroyAll();
    // The tutorial's card covers the bottom of the screen: fists keep 3 world units above it.
    void ChangeBottomPositionForTutorial(bool value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    float _bottomOriginal = 0;
};

}  // namespace game
