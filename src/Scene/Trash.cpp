// The bottles and mugs thrown across the table in Hard and Endless, in world space over the
// player's arm: the area that owns them, the template of one item with its animation, and what
// the driver sees of them (the `trash` dump and `tap-trash`).
#include <optional>

#include "Engine/Animator.h"
#include "Engine/GameObject.h"
#include "Engine/JsonWriter.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/World.h"
#include "Scene/AnimationKit.h"
#include "Scene/Layout.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/Trash.h"
#include "Scripts/Logic/TrashArea.h"

namespace scene {
namespace {

using engine::TrackProperty;
using game::Trash;

// "Visible" (flying), "Touch" (hit: a starburst behind it, a red flash, a pop and a fade, ~0.45 s)
// leading into "Invisible" (hidden until the item is thrown again). The children: "Hit" (the
// burst) and "Spin" (the picture, which the item turns itself, so no track rotates it).
engine::AnimationControllerPtr TrashController() {
    constexpr float kTouch = 0.45f;
    return Controller({
        State("Visible", 1, true, "",
              {Shown("Spin", true), Shown("Hit", false), Steady("", TrackProperty::ScaleUniform, 1),
               Steady("Spin", TrackProperty::Alpha, 1), Steady("Spin", TrackProperty::ColorG, 1),
               Steady("Spin", TrackProperty::ColorB, 1)}),
        State("Touch", kTouch, false, "Invisible",
              {Shown("Spin", true), Shown("Hit", true),
               Keys("", TrackProperty::ScaleUniform, {{0, 1}, {0.08f, 1.35f}, {kTouch, 0.7f}}),
               Keys("Spin", TrackProperty::Alpha, {{0, 1}, {0.25f, 1}, {kTouch, 0}}),
               Keys("Spin", TrackProperty::ColorG, {{0, 0.25f}, {0.15f, 1}, {0.3f, 0.25f}}),
               Keys("Spin", TrackProperty::ColorB, {{0, 0.25f}, {0.15f, 1}, {0.3f, 0.25f}}),
               Keys("Hit", TrackProperty::ScaleUniform, {{0, 0.4f}, {0.12f, 1}, {kTouch, 1.2f}}),
               Keys("Hit", TrackProperty::Rotation, {{0, 0}, {kTouch, 40}}),
               Keys("Hit", TrackProperty::Alpha, {{0, 1}, {0.2f, 1}, {kTouch, 0}})}),
        State("Invisible", 1, false, "", {Shown("Spin", false), Shown("Hit", false)}),
    });
}

// Drawn a little over their art size, so that a bottle still reads at a glance over the dark
// crowd on a phone; the mug then about fills the circle a tap hits.
constexpr float kItemScale = 1.2f;

engine::Vector2 ItemSize(float artWidth, float artHeight) {
    return Px(engine::Vector2{artWidth * kItemScale, artHeight * kItemScale});
}

// One item: the burst behind, the spinning picture in front. Every item plays the one controller.
engine::GameObject& MakeItem(engine::GameObject& parent,
                             const engine::AnimationControllerPtr& controller) {
    engine::GameObject& item = Node(parent, "Trash");
    Sprite(item, "Hit", Art("burst"), 0, 0, Px(380), Px(380)).gameObject().SetActive(false);
    auto& trash = item.AddComponent<Trash>();
    trash.sprBottle = {Art("bottle"), ItemSize(120, 300)};
    trash.sprMug = {Art("mug"), ItemSize(220, 240)};
    auto& picture = Sprite(item, "Spin", trash.sprBottle.picture, 0, 0, trash.sprBottle.size.x,
                           trash.sprBottle.size.y);
    trash.spr = &picture;
    item.AddComponent<engine::Animator>(controller);
    return item;
}

const char* VisualName(Trash::Visual visual) {
    return visual == Trash::Visual::Bottle ? "Bottle" : "Mug";
}

template <class Visit>
void ForEachItem(const engine::GameObject& area, const Visit& visit) {
    for (std::size_t i = 0; i < area.childCount(); ++i) {
        const engine::GameObject& item = area.GetChild(i);
        if (const Trash* trash = item.GetComponent<Trash>();
            trash != nullptr && !item.destroyed()) {
            visit(item, *trash);
        }
    }
}

void DumpTrash(engine::JsonWriter& out, const engine::GameObject& area) {
    const engine::Camera& camera = area.world().camera;
    out.Key("trash");
    out.BeginArray();
    ForEachItem(area, [&](const engine::GameObject& item, const Trash& trash) {
        const engine::Vector3 screen = camera.WorldToScreenPoint(item.WorldPosition());
        out.BeginObject();
        out.Key("screen");
        out.BeginArray();
        out.Float(screen.x);
        out.Float(screen.y);
        out.EndArray();
        out.Key("velocity");
        out.BeginArray();
        out.Float(trash.velocityX);
        out.Float(trash.velocityY);
        out.EndArray();
        out.Field("visual", VisualName(trash.visual));
        out.Field("touchable", trash.isTouchable);
        out.Field("halted", trash.isHalted);
        out.Field("active", item.activeInHierarchy());
        out.EndObject();
    });
    out.EndArray();
}

// The touchable item on screen nearest the screen's centre.
std::optional<SceneIndex::ScreenPoint> NearestTrash(const engine::GameObject& area) {
    const engine::World& world = area.world();
    const float width = static_cast<float>(world.screen.width);
    const float height = static_cast<float>(world.screen.height);
    std::optional<SceneIndex::ScreenPoint> nearest;
    float best = 0;
    ForEachItem(area, [&](const engine::GameObject& item, const Trash& trash) {
        const engine::Vector3 at = world.camera.WorldToScreenPoint(item.WorldPosition());
        const bool onScreen = at.x >= 0 && at.x < width && at.y >= 0 && at.y < height;
        if (!trash.isTouchable || !item.activeInHierarchy() || !onScreen) {
            return;
        }
        const float dx = at.x - width / 2;
        const float dy = at.y - height / 2;
        if (!nearest || dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = SceneIndex::ScreenPoint{at.x, at.y};
        }
    });
    return nearest;
}

}  // namespace

void BuildTrash(engine::GameObject& world, Wiring& wiring) {
    // The area holds its items itself.
    engine::GameObject& holder = wiring.Hold("trashArea", Node(world, "trashArea"));
    auto& area = holder.AddComponent<game::TrashArea>();
    area.area = &holder;
    area.item = [controller =
                     TrashController()](engine::GameObject& parent) -> engine::GameObject& {
        return MakeItem(parent, controller);
    };
    wiring.DumpSection([&holder](engine::JsonWriter& out) { DumpTrash(out, holder); });
    wiring.TapTarget("trash", [&holder] { return NearestTrash(holder); });
}

}  // namespace scene
