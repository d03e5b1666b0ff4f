#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Component.h"

namespace engine {

class GameObject;
struct Vector3;

// Whether a world point lies inside the object's rectangle (its size, turned and scaled).
bool RectangleContains(const GameObject& object, Vector3 worldPoint);

struct ListenerId {
    std::uint64_t value = 0;
};

// A pressable area: its object's rectangle. A press and a release on the same interactable
// button is a click; raw touches still reach the game as well.
class Button : public Component {
  public:
    Button() { isButton_ = true; }

    bool interactable = true;

    ListenerId AddListener(std::function<void()> action);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    std::size_t listenerCount() const;
    // Runs every listener in the order they were added (as a click does). Listeners added during
    // a click run from the next click on; removed ones do not run any more.
    void Click();

    // Whether the screen point (pixels, lower-left origin) is inside the button's rectangle.
    bool Contains(float screenX, float screenY) const;
    // Whether the button takes presses now: awake, enabled, interactable, shown and not going.
    bool pressable() const;
    // The centre of the rectangle on screen.
    void ScreenCentre(float& x, float& y) const;

    void Awake() override;
    void OnDestroy() override;

  private:
    using Listener = std::pair<ListenerId, std::function<void()>>;
    void Tidy();

    // While a click runs, the list is neither grown nor shrunk (a running action must not move):
    // new listeners wait in pending_, removed ones are marked with id 0 and swept afterwards.
    std::vector<Listener> listeners_;
    std::vector<Listener> pending_;
    std::uint64_t nextId_ = 1;
    int clickDepth_ = 0;
};

// The first live object named `name` that has a button, in hierarchy order under `root`
// (itself included); null when none has.
Button* FindButton(const GameObject& root, std::string_view name);

}  // namespace engine
