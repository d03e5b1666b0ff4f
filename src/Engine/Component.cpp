/*
 * Connects a component to its world: enabling, the update lists and routines all pass through here
 * to the World that its object belongs to.
 */
#include "Engine/Component.h"

#include "Engine/GameObject.h"
#include "Engine/World.h"

namespace engine {

Component::~Component() = default;

World& Component::world() const {
    return object_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before Awake only the flag is kept, so no enabling hook can run ahead of Awake.
    if (!awoken_) {
        return;
    }
    World::HookScope scope(world());
    world().ComponentGoesLive(*this, enabled && object_->activeInHierarchy());
    world().SyncHookLists(*this);  // a switched-off button covers presses even while hidden
}

void Component::FixedUpdate() {
    // Reaching the base version proves there is no override, so the component is marked and its
    // list membership brought up to date.
    noFixedUpdate_ = true;
    world().SyncHookLists(*this);
}

void Component::Update() {
    noUpdate_ = true;
    world().SyncHookLists(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}

// An id of another component's routine stops nothing.
void Component::StopCoroutine(RoutineId id) {
    world().StopRoutine(*this, id);
}

void Component::StopAllCoroutines() {
    world().StopRoutinesOf(*this);
}

}  // namespace engine
