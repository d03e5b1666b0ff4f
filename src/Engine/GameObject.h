#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math.h"

namespace engine {

class Animator;
class Component;
class World;

// The parts of an object an animator can hold in its pose, one bit each. An animator is told
// when anyone else changes a part it holds, so a pose that stands still need not be applied
// again frame after frame.
namespace part {
inline constexpr std::uint32_t kPositionX = 1u << 0;
inline constexpr std::uint32_t kPositionY = 1u << 1;
inline constexpr std::uint32_t kRotation = 1u << 2;
inline constexpr std::uint32_t kScaleX = 1u << 3;
inline constexpr std::uint32_t kScaleY = 1u << 4;
inline constexpr std::uint32_t kScaleZ = 1u << 5;
inline constexpr std::uint32_t kTintR = 1u << 6;
inline constexpr std::uint32_t kTintG = 1u << 7;
inline constexpr std::uint32_t kTintB = 1u << 8;
inline constexpr std::uint32_t kTintA = 1u << 9;
inline constexpr std::uint32_t kActive = 1u << 10;
}  // namespace part

// Local transform. Units are those of the parent: world units at the top, canvas units under a
// canvas root (whose scale maps them to the world). `size` is the object's rectangle, centred on
// its position: pictures, texts and button hit areas fill it.
struct Transform {
    Vector3 localPosition;
    float localRotation = 0;  // degrees about z, counter-clockwise
    Vector3 localScale{1, 1, 1};
    Vector2 size;
};

class GameObject {
  public:
    GameObject(World& world, GameObject* parent, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return world_; }

    // Showing and hiding. Enabling/disabling hooks run for every component whose
    // active-in-hierarchy changes; routines of components that become inactive stop.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;

    GameObject* parent() const { return parent_; }
    // How many parents up to the root, and the place among the parent's children (for telling
    // the order of a walk of the tree without searching the children).
    std::size_t depth() const { return depth_; }
    std::size_t siblingIndex() const { return siblingIndex_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& GetChild(std::size_t index) const { return *children_[index]; }
    // A direct child by name, or a path of names separated by '/'. Null when absent.
    GameObject* Find(std::string_view path) const;
    // Creates a child at the end of the children (drawn above its earlier siblings).
    GameObject& AddChild(std::string name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : children_) {
            if (auto* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component& GetComponentAt(std::size_t index) const { return *components_[index]; }

    // Read here, written through the setters: the world placement below is kept until this
    // object or a parent moves, which only the setters can tell.
    const Transform& transform = transform_;
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vector3 scale);
    void SetSize(Vector2 size) { transform_.size = size; }
    // Multiplies the colour of everything drawn by this object and its children (alpha fades).
    const Color& tint = tint_;
    void SetTint(Color color);

    // World-space position, rotation and uniform-ish scale through the parents.
    Vector3 WorldPosition() const {
        Place();
        return worldPosition_;
    }
    void SetWorldPosition(Vector3 position);
    Vector3 WorldScale() const {
        Place();
        return worldScale_;
    }
    float WorldRotation() const {
        Place();
        return worldRotation_;
    }
    // The three above in one walk up, as each gives them.
    void WorldPlacement(Vector3& position, Vector3& scale, float& rotation) const {
        Place();
        position = worldPosition_;
        scale = worldScale_;
        rotation = worldRotation_;
    }
    Color WorldTint() const;

    bool destroyed() const { return destroyed_; }

  private:
    friend class World;
    friend class Animator;  // writes its tracks' floats in place, then tells Moved and Changed
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive();
    // The transform changed: world placements worked out before no longer hold here or below.
    void Moved() { movedAt_ = ++*transformClock_; }
    // The animator holds these parts of this object in its pose.
    void Watch(Animator& animator, std::uint32_t parts);
    // These parts changed: the animators holding any of them (but `by`) apply their pose again.
    void Changed(std::uint32_t parts, const Animator* by = nullptr) {
        // An animator changing an object only it watches has nobody to tell.
        if ((by == nullptr || sharedWatch_) && (parts & watchedParts_) != 0) {
            TellWatchers(by);
        }
    }
    void TellWatchers(const Animator* by);
    // Whether the kept placement still holds: nothing on the way up moved since it was made.
    bool PlacementHolds() const {
        if (placedAt_ == 0) {
            return false;
        }
        for (const GameObject* object = this; object != nullptr; object = object->parent_) {
            if (object->movedAt_ >= placedAt_) {
                return false;
            }
        }
        return true;
    }
    void Place() const {
        if (!PlacementHolds()) {
            PlaceAgain();
        }
    }
    void PlaceAgain() const;

    World& world_;
    GameObject* parent_;
    std::size_t depth_ = 0;
    std::size_t siblingIndex_ = 0;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    Color tint_;
    std::uint32_t watchedParts_ = 0;
    bool sharedWatch_ = false;         // more than one animator watches
    std::vector<Animator*> watchers_;  // animators with a track on this object; they live above it
    // Stamps of the world's transform clock: when this transform last changed, and when the
    // kept world placement was worked out (0: never). It holds while every object on the way up
    // moved before it was made.
    std::uint64_t* transformClock_ = nullptr;  // the world's
    std::uint64_t movedAt_ = 0;
    // Whether the transform is the plain one (+0 offset and turn, scale 1, to the bit), as of
    // the move stamped plainSince_ (the largest stamp: not known yet).
    mutable std::uint64_t plainSince_ = ~std::uint64_t{0};
    mutable bool plain_ = false;
    mutable std::uint64_t placedAt_ = 0;
    mutable Vector3 worldPosition_;
    mutable Vector3 worldScale_;
    mutable float worldRotation_ = 0;
};

}  // namespace engine
