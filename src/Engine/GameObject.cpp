#include "Engine/GameObject.h"

#include <cmath>
#include <numbers>

#include "Engine/Component.h"
#include "Engine/World.h"

namespace engine {

namespace {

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
      name_(std::move(name)) {}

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
    if (!parentActive) {
        return;  // still hidden by an ancestor: nothing changes below
    }
    World::HookScope scope(world_);
    PropagateActive();
}

// Brings every component of the subtree in line with its object's state. The state is read
// afresh for each component, because a hook may switch objects on or off while this runs.
void GameObject::PropagateActive() {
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
        if (child.activeSelf_) {
            child.PropagateActive();
        }
    }
}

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
    component->object_ = this;
    components_.push_back(std::move(component));
}

Vector3 GameObject::WorldPosition() const {
    Vector3 position = transform.localPosition;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        const Transform& t = p->transform;
        const Vector3 scaled{position.x * t.localScale.x, position.y * t.localScale.y,
                             position.z * t.localScale.z};
        position = t.localPosition + RotateZ(scaled, t.localRotation);
    }
    return position;
}

void GameObject::SetWorldPosition(Vector3 position) {
    if (parent_ == nullptr) {
        transform.localPosition = position;
        return;
    }
    // One walk up for the parent's place, turn and scale (each as its own call gives it).
    Vector3 parentPosition;
    Vector3 scale;
    float parentRotation = 0;
    parent_->WorldPlacement(parentPosition, scale, parentRotation);
    const Vector3 offset = RotateZ(position - parentPosition, -parentRotation);
    auto unscale = [](float value, float by) { return by != 0 ? value / by : value; };
    transform.localPosition = {unscale(offset.x, scale.x), unscale(offset.y, scale.y),
                               unscale(offset.z, scale.z)};
}

Vector3 GameObject::WorldScale() const {
    Vector3 scale = transform.localScale;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        scale = {scale.x * p->transform.localScale.x, scale.y * p->transform.localScale.y,
                 scale.z * p->transform.localScale.z};
    }
    return scale;
}

float GameObject::WorldRotation() const {
    float rotation = 0;
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        rotation += object->transform.localRotation;
    }
    return rotation;
}

void GameObject::WorldPlacement(Vector3& position, Vector3& scale, float& rotation) const {
    position = transform.localPosition;
    scale = transform.localScale;
    rotation = 0;
    rotation += transform.localRotation;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        const Transform& t = p->transform;
        const Vector3 scaled{position.x * t.localScale.x, position.y * t.localScale.y,
                             position.z * t.localScale.z};
        position = t.localPosition + RotateZ(scaled, t.localRotation);
        scale = {scale.x * t.localScale.x, scale.y * t.localScale.y, scale.z * t.localScale.z};
        rotation += t.localRotation;
    }
}

Color GameObject::WorldTint() const {
    Color color = tint;
    for (const GameObject* p = parent_; p != nullptr; p = p->parent_) {
        color = color * p->tint;
    }
    return color;
}

}  // namespace engine
