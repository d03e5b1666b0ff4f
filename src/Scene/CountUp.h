#pragma once

#include <cstdint>

#include "Engine/Component.h"

namespace engine {
class Text;
}

namespace scene {

// Makes a number label count up from 0 to the value the game wrote into it, every time the label
// comes into view, easing out towards the end. Words that are not a positive whole number are
// left alone, and a label hidden mid-count shows the game's value again, so the label never keeps
// a number the game did not give it.
class CountUp : public engine::Component {
  public:
    float seconds = 0.45f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Takes the label's words as the number to reach and starts from 0.
    void Begin();
    void Write(std::int64_t value);

    engine::Text* text_ = nullptr;
    std::int64_t target_ = 0;
    float elapsed_ = 0;
    bool counting_ = false;
    std::uint32_t written_ = 0;  // the label's revision after our last write
};

}  // namespace scene
