#pragma once

#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/SpriteRenderer.h"
#include "GameRun.h"
#include "Scripts/Logic/FistArea.h"
#include "Scripts/Logic/Trash.h"
#include "Scripts/Logic/TrashArea.h"

namespace gametest {

inline game::TrashArea& Area() {
    return *game::TrashArea::instance;
}

// The items of the area that are not on their way out.
inline std::vector<game::Trash*> Items() {
    std::vector<game::Trash*> items;
    const engine::GameObject& area = *Area().area;
    for (std::size_t i = 0; i < area.childCount(); ++i) {
        engine::GameObject& child = area.GetChild(i);
        if (auto* trash = child.GetComponent<game::Trash>();
            trash != nullptr && !child.destroyed()) {
            items.push_back(trash);
        }
    }
    return items;
}

inline engine::Vector3 PositionOf(const game::Trash& trash) {
    return trash.gameObject().WorldPosition();
}

inline bool InState(const game::Trash& trash, const char* state) {
    return trash.gameObject().GetComponent<engine::Animator>()->IsInState(state);
}

inline float SpinOf(const game::Trash& trash) {
    return trash.spr->gameObject().transform.localRotation;
}

// Puts an item somewhere with a speed, as if it had flown there.
inline void Place(game::Trash& trash, float x, float y, float vx = 0, float vy = 0) {
    trash.gameObject().SetWorldPosition({x, y, 0});
    trash.velocityX = vx;
    trash.velocityY = vy;
}

// A round of `mode` (3 Hard, 4 Endless) under way at `round`, against an opponent who does not
// pull and throws no fists, so only taps and trash move the arms.
inline void PlayRound(GameRun& run, int mode, int round = 1) {
    run.Run("set UnlockedMode 4\nuntil InLobby 10\nset CurrentMode " + std::to_string(mode));
    run.core().round = round;
    run.Run("call ButtonStartGame\nuntil Playing 10");
    run.core()._enemy.Power = 0;
    game::FistArea::instance->DestroyAll();
}

}  // namespace gametest
