// The opponent's fists, over the battle's HUD (a fist flying over the pause button or a gauge is
// seen, and tapped, there) and under every window that opens over the battle, in world units and
// jolting with the room: the fist area, the fist's template and its animation, what the dump
// tells of the fists and where a bot taps one.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Animator.h"
#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/JsonWriter.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/World.h"
#include "Scene/AnimationKit.h"
#include "Scene/EnemyLooks.h"
#include "Scene/Layout.h"
#include "Scene/ScreenPoints.h"
#include "Scene/Screens.h"
#include "Scripts/Logic/EnemyAppearance.h"
#include "Scripts/Logic/Fist.h"
#include "Scripts/Logic/FistArea.h"

namespace scene {
namespace {

using engine::TrackProperty;

// Art pixels: the fist's picture, its bursts and ring, and the rectangle a tap must hit (a
// little wider than the fist, as a thumb is).
constexpr float kFistArt = 360;
constexpr float kBurstArt = 400;
constexpr float kTapBox = 330;
// The flight at speed 1, which is how long the player has to tap a fist away.
constexpr float kFlight = 0.8f;
// The landing and the cancel reach "Stop" well inside the shortest rest (1 s), so a fist never
// sees its own "Hit" again once it rests.
constexpr float kBurst = 0.3f;

std::vector<engine::AnimationTrack> Showing(bool ring, bool body, bool impact, bool poof) {
    return {Shown("Ring", ring), Shown("Body", body), Shown("Impact", impact), Shown("Poof", poof)};
}

engine::AnimationState Hidden(std::string name) {
    return State(std::move(name), 1, false, "", Showing(false, false, false, false));
}

engine::AnimationState With(engine::AnimationState state,
                            std::vector<engine::AnimationTrack> tracks) {
    for (engine::AnimationTrack& track : tracks) {
        state.tracks.push_back(std::move(track));
    }
    return state;
}

// "Wait" and "Stop" hide everything. "Play": the fist grows as it comes at the player, faster
// near the end, while its ring closes in and turns from gold to red: tap before it closes.
// "Hit": it slams into the screen with a red jolt. "Cancel": it crumples into a teal puff where
// it was stopped (its size stays what the flight made it).
engine::AnimationControllerPtr FistController() {
    return Controller({
        Hidden("Wait"),
        With(State("Play", kFlight, false, "Hit", Showing(true, true, false, false)),
             {Keys("Body", TrackProperty::ScaleUniform,
                   {{0, 0.3f}, {0.4f, 0.48f}, {0.65f, 0.75f}, {kFlight, 1.05f}}),
              Keys("Body", TrackProperty::Rotation, {{0, -8}, {0.4f, 6}, {kFlight, -3}}),
              Steady("Body", TrackProperty::Alpha, 1),
              Steady("Body/Picture", TrackProperty::ScaleX, 1),
              Steady("Body/Picture", TrackProperty::ScaleY, 1),
              Steady("Body/Picture", TrackProperty::Rotation, 0),
              Keys("Ring", TrackProperty::ScaleUniform, {{0, 1.9f}, {kFlight, 1.0f}}),
              Keys("Ring", TrackProperty::ColorG, {{0, 0.85f}, {kFlight, 0.2f}}),
              Keys("Ring", TrackProperty::ColorB, {{0, 0.3f}, {kFlight, 0.15f}}),
              Keys("Ring", TrackProperty::Alpha, {{0, 0.6f}, {0.2f, 1}})}),
        With(
            State("Hit", kBurst, false, "Stop", Showing(false, true, true, false)),
            {Keys("Body", TrackProperty::ScaleUniform, {{0, 1.05f}, {0.1f, 1.3f}, {kBurst, 1.4f}}),
             Keys("Body", TrackProperty::Alpha, {{0, 1}, {0.08f, 1}, {kBurst, 0}}),
             Keys("Impact", TrackProperty::ScaleUniform, {{0, 0.6f}, {0.1f, 1.3f}, {kBurst, 1.5f}}),
             Keys("Impact", TrackProperty::Alpha, {{0, 1}, {0.15f, 1}, {kBurst, 0}})}),
        With(State("Cancel", kBurst, false, "Stop", Showing(false, true, false, true)),
             {Keys("Body/Picture", TrackProperty::ScaleX, {{0, 1}, {0.12f, 1.3f}, {kBurst, 1.5f}}),
              Keys("Body/Picture", TrackProperty::ScaleY, {{0, 1}, {0.12f, 0.45f}, {kBurst, 0.1f}}),
              Keys("Body/Picture", TrackProperty::Rotation, {{0, 0}, {kBurst, 35}}),
              Keys("Body", TrackProperty::Alpha, {{0, 1}, {kBurst, 0}}),
              Keys("Poof", TrackProperty::ScaleUniform,
                   {{0, 0.4f}, {0.12f, 0.95f}, {kBurst, 1.15f}}),
              Keys("Poof", TrackProperty::Alpha, {{0, 1}, {0.15f, 1}, {kBurst, 0}})}),
        Hidden("Stop"),
    });
}

// One fist, wearing the picture of the opponent's throwing fist.
engine::GameObject& MakeFist(engine::GameObject& area,
                             const engine::AnimationControllerPtr& controller,
                             engine::AssetName picture) {
    engine::GameObject& fist =
        Node(area, "Fist", game::Fist::kParkedX, game::Fist::kParkedY, Px(kTapBox), Px(kTapBox));
    fist.AddComponent<engine::Button>().interactable = false;
    // The crumpling fist in front of its puff; the landing's jolt over the fist.
    Sprite(fist, "Ring", Art("fist_target_ring"), 0, 0, Px(kBurstArt), Px(kBurstArt));
    Sprite(fist, "Poof", Art("fist_cancel_poof"), 0, 0, Px(kBurstArt), Px(kBurstArt));
    engine::GameObject& body = Node(fist, "Body");
    Sprite(body, "Picture", picture, 0, 0, Px(kFistArt), Px(kFistArt));
    Sprite(fist, "Impact", Art("fist_impact"), 0, 0, Px(kBurstArt), Px(kBurstArt));
    for (std::size_t i = 0; i < fist.childCount(); ++i) {
        fist.GetChild(i).SetActive(false);
    }
    fist.AddComponent<engine::Animator>(controller);
    fist.AddComponent<game::Fist>();
    return fist;
}

// On a layer of the canvas: keeps its children in world units and where the room is, so the
// fists shake with the room while they are drawn over the HUD.
class RoomLayer : public engine::Component {
  public:
    explicit RoomLayer(const engine::GameObject& room) : room_(room) {}
    void Awake() override { Follow(); }
    void Update() override { Follow(); }

  private:
    void Follow() {
        const engine::Vector3 canvas = gameObject().parent()->transform.localScale;
        gameObject().SetLocalScale({1 / canvas.x, 1 / canvas.y, 1});
        gameObject().SetWorldPosition(room_.WorldPosition());
    }
    const engine::GameObject& room_;
};

// The fists of this round: not yet removed.
template <class Visit>
void ForEachFist(const game::FistArea& fists, const Visit& visit) {
    for (std::size_t i = 0; i < fists.area->childCount(); ++i) {
        engine::GameObject& object = fists.area->GetChild(i);
        if (auto* fist = object.GetComponent<game::Fist>();
            fist != nullptr && !object.destroyed()) {
            visit(object, *fist);
        }
    }
}

void DumpFists(engine::JsonWriter& out, const game::FistArea& fists) {
    out.Key("fists");
    out.BeginArray();
    ForEachFist(fists, [&out](const engine::GameObject& object, const game::Fist& fist) {
        out.BeginObject();
        out.Key("screen");
        WriteScreenPoint(out, ScreenPointOf(object));
        out.Field("state", fist.anim->currentStateName());
        out.Field("acting", fist.isActing);
        out.Field("paused", fist.isPausing);
        out.Field("active", object.activeInHierarchy());
        out.EndObject();
    });
    out.EndArray();
}

// The flying fist nearest to landing, at a point of it where a press reaches its button (not
// under a window, another fist or off the screen); none when no fist can be tapped.
std::optional<SceneIndex::ScreenPoint> FistToTap(const game::FistArea& fists) {
    std::vector<const game::Fist*> flying;
    ForEachFist(fists, [&flying](const engine::GameObject& object, const game::Fist& fist) {
        if (object.activeInHierarchy() && fist.btnCancel->pressable() &&
            fist.anim->IsInState("Play")) {
            flying.push_back(&fist);
        }
    });
    std::sort(flying.begin(), flying.end(), [](const game::Fist* a, const game::Fist* b) {
        return a->anim->normalizedTime() > b->anim->normalizedTime();
    });
    constexpr float kReach = 0.3f * Px(kTapBox);
    const engine::Vector2 offsets[] = {{0, 0},           {0, kReach},        {0, -kReach},
                                       {-kReach, 0},     {kReach, 0},        {-kReach, kReach},
                                       {kReach, kReach}, {-kReach, -kReach}, {kReach, -kReach}};
    for (const game::Fist* fist : flying) {
        const engine::World& world = fist->world();
        const engine::Vector3 centre = fist->gameObject().WorldPosition();
        for (const engine::Vector2 offset : offsets) {
            const engine::Vector3 screen =
                world.camera.WorldToScreenPoint({centre.x + offset.x, centre.y + offset.y, 0});
            const bool onScreen = screen.x >= 0 && screen.y >= 0 &&
                                  screen.x < static_cast<float>(world.screen.width) &&
                                  screen.y < static_cast<float>(world.screen.height);
            if (onScreen && world.TopmostButtonAt({screen.x, screen.y}) == fist->btnCancel) {
                return SceneIndex::ScreenPoint{screen.x, screen.y};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

void BuildFists(engine::GameObject& canvas, const engine::GameObject& room, Wiring& wiring) {
    engine::GameObject& layer = Node(canvas, "fistLayer");
    layer.AddComponent<RoomLayer>(room);
    engine::GameObject& area = Node(layer, "fistArea");
    auto& fists = area.AddComponent<game::FistArea>();
    fists.area = &area;
    const game::EnemyAppearance* looks = &Looks(wiring);
    fists.fistPrefab = [controller = FistController(),
                        looks](engine::GameObject& parent) -> engine::GameObject& {
        return MakeFist(parent, controller, looks->fist->sprite);
    };
    wiring.TapTarget("fist", [&fists] { return FistToTap(fists); });
}

void DumpFistsAmongTheWorld(Wiring& wiring) {
    wiring.DumpSection([](engine::JsonWriter& out) {
        if (const game::FistArea* fists = game::FistArea::instance) {
            DumpFists(out, *fists);
        }
    });
}

}  // namespace scene
