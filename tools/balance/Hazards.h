#pragma once

#include <optional>
#include <vector>

#include "Engine/Math.h"

namespace engine {
class World;
}
namespace game {
class Fist;
}

namespace balance {

// What a player sees of the hazards on the screen. Points are screen pixels (origin at the lower
// left), as taps are.

// Where the flying bottles and mugs will be over the next few frames: a tap lands a frame after
// it is decided and is judged in that frame, and an item moves in the meantime.
class TrashPaths {
  public:
    explicit TrashPaths(const engine::World& world);

    // No item will be near enough the point to be hit by a tap there.
    bool Clear(engine::Vector2 screenPoint) const { return Room(screenPoint) > kClearance; }
    // World units from the point to the nearest item on its way (huge when there is none).
    float Room(engine::Vector2 screenPoint) const;

  private:
    // Beyond the hit radius, room for what the straight-line guess gets wrong (a bounce on the
    // table turns an item upward at once).
    static constexpr float kClearance = 0.7f + 0.35f;

    const engine::World& world_;
    std::vector<engine::Vector2> points_;  // world units
};

// A point of the flying fist where a tap reaches its own button (not under another fist or the
// HUD) and no item is on its way, nearest its centre; none when there is no such point now.
std::optional<engine::Vector2> FistTapPoint(const engine::World& world, const game::Fist& fist,
                                            const TrashPaths& trash);

// A point well inside the bull's-eye at `centre` where no item is on its way; none when there is
// no such point now.
std::optional<engine::Vector2> BullsEyeTapPoint(const engine::World& world, engine::Vector2 centre,
                                                const TrashPaths& trash);

// The table point nearest `home` that no item is on its way to, nor any button; when every point
// is in some item's way, the one farthest from them.
engine::Vector2 ClearTablePoint(const engine::World& world, engine::Vector2 home,
                                const TrashPaths& trash);

}  // namespace balance
