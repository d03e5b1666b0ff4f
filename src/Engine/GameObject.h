#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math.h"

namespace engine {

class Component;
class World;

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

    Transform transform;
    // Multiplies the colour of everything drawn by this object and its children (alpha fades).
    Color tint;

    // World-space position, rotation and uniform-ish scale through the parents.
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);
    Vector3 WorldScale() const;
    float WorldRotation() const;
    // The three above in one walk up, as each gives them.
    void WorldPlacement(Vector3& position, Vector3& scale, float& rotation) const;
    Color WorldTint() const;

    bool destroyed() const { return destroyed_; }

  private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive();

    World& world_;
    GameObject* parent_;
    std::size_t depth_ = 0;
    std::size_t siblingIndex_ = 0;
    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
