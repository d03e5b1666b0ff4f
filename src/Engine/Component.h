#pragma once

#include <string_view>

#include "Engine/Routine.h"

namespace engine {

class GameObject;
class World;

// Base of every behaviour on an object. Hooks run only while the component is enabled and its
// object is active in the hierarchy:
//   Awake        once, when the scene begins (or inside Instantiate for a copied template);
//   OnEnable     every time it becomes enabled and active in the hierarchy (after Awake);
//   Start        once, before its first FixedUpdate/Update, after every Awake of the scene;
//   FixedUpdate  every fixed step; Update every frame;
//   OnDisable    when it stops being enabled and active; OnDestroy when its object is destroyed.
class Component {
  public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine; its first part runs before this returns.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The world calls these only on components that override them (the base versions take their
    // component off the world's lists), so an override never calls the base.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // A timed event of an animation on this object (see AnimationController).
    virtual void OnAnimationEvent(std::string_view /*function*/, int /*argument*/) {}

  protected:
    // The enabling hook has run and the disabling one not since (a component added to a running
    // scene outside Instantiate never becomes live).
    bool live() const { return live_; }

  private:
    friend class Button;
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // the enabling hook has run and the disabling one not since
    // Membership of the world's hook lists, and what the base versions found not overridden.
    bool pendingStart_ = false;
    bool inUpdates_ = false;
    bool inFixedUpdates_ = false;
    bool inPressTargets_ = false;
    bool noUpdate_ = false;
    bool noFixedUpdate_ = false;
    // On the world's list of what takes presses: a button, or a picture that may block them.
    enum class PressTarget : unsigned char { None, Button, Image };
    PressTarget pressTarget_ = PressTarget::None;
    // Set by Button's constructor, so finding the button a press lands on needs no cast.
    bool isButton_ = false;
};

}  // namespace engine
