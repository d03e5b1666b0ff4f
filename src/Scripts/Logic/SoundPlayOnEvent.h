#pragma once

#include <string_view>

#include "Engine/Component.h"
#include "Scripts/Logic/SoundOperator.h"

namespace game {

// Lets an animation on this object play a sound at a point of its timeline: an event calling
// "PlayOnEvent" with the sound's identifier as its argument.
class SoundPlayOnEvent : public engine::Component {
  public:
    static constexpr std::string_view kFunction = "PlayOnEvent";

    void PlayOnEvent(SoundOperator::ID name);

    void OnAnimationEvent(std::string_view function, int argument) override;
};

}  // namespace game
