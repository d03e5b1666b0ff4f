/*
 * Keeps a tree of objects in step when one of them changes. The setters store a new value, stamp
 * moves on the world's transform clock and flag the animators watching the changed parts. A move
 * touches nothing below it: the next reader of a world placement compares stamps on its way up the
 * parents and calls PlaceAgain only if one is too new. Switching an object on or off works the
 * other way, running down the subtree at once so that hooks and routines follow.
 */
#include "Engine/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Animator.h"
#include "Engine/Component.h"
#include "Engine/World.h"

namespace engine {

namespace {

// Counter-clockwise: (1, 0) turned by 90 gives about (0, 1). A turn of zero returns v to the bit.
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0) {
        return v;
    }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

GameObject::GameObject(World& world, GameObject* parent, std::string name)
    : world_(world),
      parent_(parent),
      depth_(parent == nullptr ? 0 : parent->depth_ + 1),
      name_(std::move(name)) {
    // One counter for the whole world makes the stamps of an object and its parents comparable.
    transformClock_ = &world.transformClock_;
}

// Defined here because destroying the components needs the full Component type, which the header
// only declares.
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (!object->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Told before the early return: a pose holds the object's own flag, which has changed even
    // under a hidden ancestor.
    Changed(part::kActive);
    if (!parentActive) {
        return;  // still hidden by an ancestor: nothing changes below
    }
    World::HookScope scope(world_);
    PropagateActive();
}

// Brings every component of the subtree in line with its object's state. The state is read
// afresh for each component, because a hook may switch objects on or off while this runs.
void GameObject::PropagateActive() {
    // Counted by index with the size read each time, since a hook may add components and move the
    // vector's storage.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        const bool activeNow = activeInHierarchy();
        if (!activeNow) {
            world_.StopRoutinesOf(component);
        }
        if (component.awoken_) {
            world_.ComponentGoesLive(component, activeNow && component.enabled_);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        // A child whose own flag is off is inactive whatever its ancestors do, so nothing below it
        // changes.
        if (child.activeSelf_) {
            child.PropagateActive();
        }
    }
}

// The first child of a matching name is taken with no going back: for "A/B" with two children A,
// only the first is searched for B. Inactive objects are found too, and an empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* object = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* found = nullptr;
        for (const auto& child : object->children_) {
            if (child->name_ == name) {
                found = child.get();
                break;
            }
        }
        if (found == nullptr) {
            return nullptr;
        }
        object = found;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return object == this ? nullptr : const_cast<GameObject*>(object);
}

GameObject& GameObject::AddChild(std::string name) {
    children_.push_back(std::make_unique<GameObject>(world_, this, std::move(name)));
    children_.back()->siblingIndex_ = children_.size() - 1;
    return *children_.back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Set after the component's constructor has run (see AddComponent), so a constructor cannot
    // count on it.
    component->object_ = this;
    components_.push_back(std::move(component));
}

namespace {

// The bit of each of the three floats that differs.
std::uint32_t Differing(Vector3 a, Vector3 b, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    // Compared by bits, not with ==, so going from +0 to -0 counts as a change and writing the
    // same NaN again does not.
    return (BitsOf(a.x) != BitsOf(b.x) ? x : 0) | (BitsOf(a.y) != BitsOf(b.y) ? y : 0) |
           (BitsOf(a.z) != BitsOf(b.z) ? z : 0);
}

// Any part of z is a move nobody animates.
constexpr std::uint32_t kUnwatchedZ = 1u << 31;

}  // namespace

void GameObject::Watch(Animator& animator, std::uint32_t parts) {
    // One mask serves all watchers, so an animator may also be told of a part that only another
    // one holds.
    watchedParts_ |= parts;
    if (std::find(watchers_.begin(), watchers_.end(), &animator) == watchers_.end()) {
        watchers_.push_back(&animator);
        sharedWatch_ = watchers_.size() > 1;
    }
}

void GameObject::TellWatchers(const Animator* by) {
    for (Animator* animator : watchers_) {
        if (animator != by) {
            animator->poseDisturbed_ = true;
        }
    }
}

void GameObject::SetLocalPosition(Vector3 position) {
    // A move in z alone still gives a nonzero mask, so it is stored and stamped although no part
    // bit is set.
    const std::uint32_t parts = Differing(position, transform_.localPosition, part::kPositionX,
                                          part::kPositionY, kUnwatchedZ);
    if (parts != 0) {
        transform_.localPosition = position;
        Moved();
        Changed(parts);
    }
}

void GameObject::SetLocalRotation(float degrees) {
    if (BitsOf(degrees) != BitsOf(transform_.localRotation)) {
        transform_.localRotation = degrees;
        Moved();
        Changed(part::kRotation);
    }
}

void GameObject::SetLocalScale(Vector3 scale) {
    const std::uint32_t parts =
        Differing(scale, transform_.localScale, part::kScaleX, part::kScaleY, part::kScaleZ);
    if (parts != 0) {
        transform_.localScale = scale;
        Moved();
        Changed(parts);
    }
}

void GameObject::SetTint(Color color) {
    const std::uint32_t parts = (BitsOf(color.r) != BitsOf(tint_.r) ? part::kTintR : 0) |
                                (BitsOf(color.g) != BitsOf(tint_.g) ? part::kTintG : 0) |
                                (BitsOf(color.b) != BitsOf(tint_.b) ? part::kTintB : 0) |
                                (BitsOf(color.a) != BitsOf(tint_.a) ? part::kTintA : 0);
    tint_ = color;
    // No Moved here, as placements do not depend on the tint. With no bit set this call does
    // nothing.
    Changed(parts);
}

// Position, scale and rotation in one walk up, each worked out in the order a walk for it alone
// would take, so that a kept value is bit for bit the one a fresh walk gives.
void GameObject::PlaceAgain() const {
    Vector3 position = transform_.localPosition;
    Vector3 scale = transform_.localScale;
    float rotation = 0;
    rotation += transform_.localRotation;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        const Transform& t = p->transform_;
        // Worked out once per move and then shared by every descendant that walks through p.
        if (p->plainSince_ != p->movedAt_) {
            p->plain_ = SameBits(t.localPosition, {}) && SameBits(t.localScale, {1, 1, 1}) &&
                        BitsOf(t.localRotation) == BitsOf(0.0f);
            p->plainSince_ = p->movedAt_;
        }
        if (p->plain_) {
            // What the step below comes to at the origin, unscaled and unturned: +0 added (which
            // only turns a -0 into +0) and a product by 1.
            position = {0.0f + position.x, 0.0f + position.y, 0.0f + position.z};
            rotation += 0.0f;
            continue;
        }
        // Scale, then turn, then shift: (1, 0) under a parent at (10, 0), scaled by 2 and turned
        // by 90, becomes (2, 0), (0, 2) and lastly (10, 2).
        const Vector3 scaled{position.x * t.localScale.x, position.y * t.localScale.y,
                             position.z * t.localScale.z};
        position = t.localPosition + RotateZ(scaled, t.localRotation);
        scale = {scale.x * t.localScale.x, scale.y * t.localScale.y, scale.z * t.localScale.z};
        rotation += t.localRotation;
    }
    worldPosition_ = position;
    worldScale_ = scale;
    worldRotation_ = rotation;
    // Advancing the clock makes this stamp larger than every earlier move: a parent moved at 7 and
    // a placement made at 8 holds until something on the way up moves at 9 or later.
    placedAt_ = ++*transformClock_;
}

void GameObject::SetWorldPosition(Vector3 position) {
    if (parent_ == nullptr) {
        SetLocalPosition(position);
        return;
    }
    // Must come first: the lines below read the parent's kept fields directly, and they may be
    // stale.
    parent_->Place();
    // Undoes the parent's steps in reverse: for the parent at (10, 0), scale 2, turn 90, the
    // target (10, 2) gives (0, 2), then (2, 0), then (1, 0).
    const Vector3 offset = RotateZ(position - parent_->worldPosition_, -parent_->worldRotation_);
    const Vector3 scale = parent_->worldScale_;
    // An axis scaled to zero cannot be undone, so its offset passes undivided rather than becoming
    // infinite or NaN.
    auto unscale = [](float value, float by) { return by != 0 ? value / by : value; };
    SetLocalPosition(
        {unscale(offset.x, scale.x), unscale(offset.y, scale.y), unscale(offset.z, scale.z)});
}

// Not kept like the placement: each call walks to the root.
Color GameObject::WorldTint() const {
    Color color = tint_;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        color = color * p->tint_;
    }
    return color;
}

}  // namespace engine
