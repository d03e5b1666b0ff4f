#pragma once

#include <cstdint>

#include "Engine/Input.h"
#include "Engine/World.h"

namespace bench {

inline constexpr int kTapEveryFrames = 6;  // about ten taps a second, a keen player

// The finger of a keen player for frame `frame` of the duel: down, up, then a rest, in the
// middle of the screen a little above the centre.
inline void PushKeenTap(engine::World& world, std::int64_t frame) {
    const int phase = static_cast<int>(frame % kTapEveryFrames);
    if (phase > 1) {
        return;
    }
    engine::InputEvent event;
    event.type =
        phase == 0 ? engine::InputEvent::Type::FingerDown : engine::InputEvent::Type::FingerUp;
    event.position = {static_cast<float>(world.screen.width) / 2,
                      static_cast<float>(world.screen.height) * 35 / 96};
    world.input.Push(event);
}

}  // namespace bench
