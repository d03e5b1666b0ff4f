#pragma once

#include "Engine/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The developer switch of a build (the driver's --dev). While it is on, taps in the bottom
// corners of the screen end a round at once, and a notice says so on screen.
class DevMode : public engine::Component {
  public:
    static inline DevMode* instance = nullptr;

    bool isDevMode = false;                       // set by the scene
    engine::GameObject* devModeNotice = nullptr;  // the on-screen notice

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
