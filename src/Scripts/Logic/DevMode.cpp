/*
 * Publishes the live switch through a static pointer, which GameCore reads on taps, and sets the
 * notice once, at Start.
 */
#include "Scripts/Logic/DevMode.h"

#include "Engine/GameObject.h"

namespace game {

void DevMode::Awake() {
    instance = this;
}

void DevMode::Start() {
    if (devModeNotice != nullptr) {
        devModeNotice->SetActive(false);
        if (isDevMode) {
            devModeNotice->SetActive(true);
        }
    }
}

void DevMode::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
