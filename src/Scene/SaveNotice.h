#pragma once

#include "Engine/Component.h"

namespace engine {
class GameObject;
}

namespace scene {

// Tells the player, once a run and for a few seconds, that progress is not reaching the disk (a
// folder that cannot be written, a full disk, a save that may not be replaced, a data folder
// removed under the game). The log says why; the player only needs to know.
class SaveNotice : public engine::Component {
  public:
    static constexpr float kShownSeconds = 5;

    engine::GameObject* notice = nullptr;  // hidden until told

    void Update() override;

  private:
    bool told_ = false;
    float shownFor_ = 0;
};

}  // namespace scene
