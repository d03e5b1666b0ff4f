#pragma once

// What the punch exchange's tests share: a round with fists, the fists themselves, and frames
// of exactly one duel step.
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "GameRun.h"
#include "Scripts/Logic/Fist.h"
#include "Scripts/Logic/FistArea.h"

namespace gametest {

// One fixed step a frame, so each frame drains the rage once and counts a fist's rest by 0.02 s.
constexpr float kStep = 0.02f;

inline GameRunOptions OneStepFrames() {
    GameRunOptions options;
    options.frameSeconds = kStep;
    return options;
}

inline game::FistArea& Fists() {
    return *game::FistArea::instance;
}

// The fists of the round, in their order under the area (removed ones left out).
inline std::vector<game::Fist*> LiveFists() {
    std::vector<game::Fist*> fists;
    engine::GameObject& area = *Fists().area;
    for (std::size_t i = 0; i < area.childCount(); ++i) {
        engine::GameObject& object = area.GetChild(i);
        if (!object.destroyed()) {
            fists.push_back(object.GetComponent<game::Fist>());
        }
    }
    return fists;
}

// A round of the mode (1 Easy ... 4 Endless) under way against an opponent who does not pull,
// so only taps, strikes and fists move the arms.
inline void StatueRound(GameRun& run, int mode = 2) {
    run.Run("set UnlockedMode " + std::to_string(mode));
    run.ToPlaying();
    run.core()._enemy.Power = 0;
    run.TakeLines();
}

// The round's own fists replaced by `num` fists that rest `rest` seconds and fly at `speed`,
// already under way (their Start has run).
inline void FlyFists(GameRun& run, int num, float rest, float speed) {
    Fists().Create(num, rest, rest, speed);
    Fists().Pause(false);
    run.Run("frames 1");
}

}  // namespace gametest
