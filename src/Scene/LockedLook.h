#pragma once

#include <vector>

#include "Engine/AssetName.h"
#include "Engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace scene {

// Dims the lobby's start button while the shown mode is locked (its panel's padlock mark is up),
// so a player sees before pressing that it will not start. Looks only; the press is the game's.
class LockedLook : public engine::Component {
  public:
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    engine::AssetName open;
    engine::AssetName locked;
    std::vector<const engine::GameObject*> lockMarks;

    void OnEnable() override;
    void Update() override;

  private:
    void Apply(bool isLocked);
    bool shownLocked_ = false;
    bool applied_ = false;
};

}  // namespace scene
