#include "balance/Hazards.h"

#include <algorithm>
#include <cmath>

#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/World.h"
#include "Scripts/Logic/Fist.h"
#include "Scripts/Logic/Trash.h"
#include "Scripts/Logic/TrashArea.h"

namespace balance {

namespace {

// How far ahead an item's path is followed: the frame the tap is decided in, the frame it is down
// in, and one more.
constexpr int kFramesAhead = 3;

// Offsets from a target's centre, nearest first: a thumb aims at the middle of what it can see of
// a target. In steps of `step`, up to `rings` steps out.
std::vector<engine::Vector2> Around(float step, int rings) {
    std::vector<engine::Vector2> offsets;
    for (int i = -rings; i <= rings; ++i) {
        for (int j = -rings; j <= rings; ++j) {
            offsets.push_back({static_cast<float>(i) * step, static_cast<float>(j) * step});
        }
    }
    std::stable_sort(offsets.begin(), offsets.end(), [](engine::Vector2 a, engine::Vector2 b) {
        return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
    });
    return offsets;
}

bool OnScreen(const engine::World& world, engine::Vector2 point) {
    return point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(world.screen.width) &&
           point.y < static_cast<float>(world.screen.height);
}

}  // namespace

TrashPaths::TrashPaths(const engine::World& world) : world_(world) {
    const game::TrashArea* area = game::TrashArea::instance;
    if (area == nullptr || area->area == nullptr) {
        return;
    }
    // Items move by the rendered frame, not by the fixed step.
    const float dt = world.time.deltaTime > 0 ? world.time.deltaTime : 1.0f / 60;
    for (std::size_t i = 0; i < area->area->childCount(); ++i) {
        const engine::GameObject& item = area->area->GetChild(i);
        const auto* trash = item.GetComponent<game::Trash>();
        if (item.destroyed() || !item.activeInHierarchy() || trash == nullptr ||
            !trash->isTouchable) {
            continue;
        }
        const engine::Vector3 at = item.WorldPosition();
        float x = at.x;
        float y = at.y;
        float vy = trash->velocityY;
        points_.push_back({x, y});
        for (int k = 0; k < kFramesAhead; ++k) {
            vy -= game::Trash::gravity;
            x += trash->velocityX * dt;
            y += vy * dt;
            points_.push_back({x, y});
        }
    }
}

float TrashPaths::Room(engine::Vector2 screenPoint) const {
    const engine::Vector3 at = world_.camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    float nearest = 1e9f;
    for (const engine::Vector2 item : points_) {
        const float dx = item.x - at.x;
        const float dy = item.y - at.y;
        nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
    }
    return nearest;
}

std::optional<engine::Vector2> FistTapPoint(const engine::World& world, const game::Fist& fist,
                                            const TrashPaths& trash) {
    if (fist.btnCancel == nullptr) {
        return std::nullopt;
    }
    float cx = 0;
    float cy = 0;
    fist.btnCancel->ScreenCentre(cx, cy);
    // The fist's tap box is about 330 pixels of a 1080-wide screen.
    static const std::vector<engine::Vector2> offsets = Around(50, 2);
    const float scale = static_cast<float>(world.screen.width) / 1080;
    for (const engine::Vector2 offset : offsets) {
        const engine::Vector2 point{cx + offset.x * scale, cy + offset.y * scale};
        if (OnScreen(world, point) && world.TopmostButtonAt(point) == fist.btnCancel &&
            trash.Clear(point)) {
            return point;
        }
    }
    return std::nullopt;
}

std::optional<engine::Vector2> BullsEyeTapPoint(const engine::World& world, engine::Vector2 centre,
                                                const TrashPaths& trash) {
    // Up to half a world unit out: well inside the mark's 0.8.
    const float step = 0.25f / world.camera.WorldUnitsPerPixel();
    static const std::vector<engine::Vector2> offsets = Around(1, 1);
    for (const engine::Vector2 offset : offsets) {
        const engine::Vector2 point{centre.x + offset.x * step, centre.y + offset.y * step};
        if (OnScreen(world, point) && trash.Clear(point)) {
            return point;
        }
    }
    return std::nullopt;
}

engine::Vector2 ClearTablePoint(const engine::World& world, engine::Vector2 home,
                                const TrashPaths& trash) {
    const auto free = [&](engine::Vector2 point) {
        return world.TopmostButtonAt(point) == nullptr;
    };
    if (free(home) && trash.Clear(home)) {
        return home;
    }
    // The room to tap in: across the arms and the table, clear of the screen's edges.
    const float width = static_cast<float>(world.screen.width);
    const float height = static_cast<float>(world.screen.height);
    constexpr int kColumns = 9;
    constexpr int kRows = 9;
    std::optional<engine::Vector2> best;
    float bestDistance = 0;
    engine::Vector2 widest = home;
    float widestRoom = -1;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const engine::Vector2 point{width * (0.15f + 0.0875f * static_cast<float>(column)),
                                        height * (0.2f + 0.05f * static_cast<float>(row))};
            if (!free(point)) {
                continue;
            }
            const float room = trash.Room(point);
            if (room > widestRoom) {
                widestRoom = room;
                widest = point;
            }
            const float dx = point.x - home.x;
            const float dy = point.y - home.y;
            const float distance = dx * dx + dy * dy;
            if (trash.Clear(point) && (!best || distance < bestDistance)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best.value_or(widest);
}

}  // namespace balance
