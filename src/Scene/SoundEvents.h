#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Engine/AnimationController.h"
#include "Engine/GameObject.h"
#include "Scripts/Logic/SoundOperator.h"
#include "Scripts/Logic/SoundPlayOnEvent.h"

// Sounds on animation timelines: an event that the object's SoundPlayOnEvent turns into a sound.
namespace scene {

using Sound = game::SoundOperator::ID;

// The sound `sound`, `time` seconds into the state.
inline engine::AnimationEventKey SoundAt(float time, Sound sound) {
    return {time, std::string(game::SoundPlayOnEvent::kFunction), static_cast<int>(sound), false};
}
// The same in a looping state, heard once as the state is entered, not at every pass.
inline engine::AnimationEventKey SoundOnceAt(float time, Sound sound) {
    engine::AnimationEventKey key = SoundAt(time, sound);
    key.firstPassOnly = true;
    return key;
}

inline engine::AnimationState WithSounds(engine::AnimationState state,
                                         std::vector<engine::AnimationEventKey> sounds) {
    for (engine::AnimationEventKey& sound : sounds) {
        state.events.push_back(std::move(sound));
    }
    return state;
}

// What an animator with sounds on its timelines needs on its object.
inline void HearsSounds(engine::GameObject& animated) {
    if (animated.GetComponent<game::SoundPlayOnEvent>() == nullptr) {
        animated.AddComponent<game::SoundPlayOnEvent>();
    }
}

}  // namespace scene
