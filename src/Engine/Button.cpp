/*
 * Keeps the click actions of a button, runs them, and tests points against an object's turned
 * rectangle. While Click walks listeners_, clickDepth_ is above 0: AddListener then fills pending_
 * and removals zero the ids. The outermost Click ends with Tidy, which sweeps the zeroed entries
 * and appends the waiting ones. Awake registers the button with the world and OnDestroy takes it
 * off again.
 */
#include "Engine/Button.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/GameObject.h"
#include "Engine/World.h"

namespace engine {

ListenerId Button::AddListener(std::function<void()> action) {
    // Ids count up from 1, which leaves 0 free to mark a removed listener.
    const ListenerId id{nextId_++};
    (clickDepth_ > 0 ? pending_ : listeners_).emplace_back(id, std::move(action));
    return id;
}

void Button::RemoveListener(ListenerId id) {
    if (clickDepth_ > 0) {
        for (Listener& listener : listeners_) {
            if (listener.first.value == id.value) {
                // The action itself stays in place: it may be the one running now, and erasing it
                // would destroy it under its own call.
                listener.first.value = 0;
            }
        }
    } else {
        std::erase_if(listeners_, [&](const Listener& l) { return l.first.value == id.value; });
    }
    std::erase_if(pending_, [&](const Listener& l) { return l.first.value == id.value; });
}

void Button::RemoveAllListeners() {
    if (clickDepth_ > 0) {
        for (Listener& listener : listeners_) {
            listener.first.value = 0;
        }
    } else {
        listeners_.clear();
    }
    pending_.clear();
}

std::size_t Button::listenerCount() const {
    const auto live = std::count_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) { return l.first.value != 0; });
    return static_cast<std::size_t>(live) + pending_.size();
}

void Button::Click() {
    World::HookScope scope(world());  // an action may destroy this very button
    ++clickDepth_;
    // The list keeps its length until Tidy, even when an action adds listeners or clicks this
    // button again, so the count holds for the whole loop.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Checked just before the call, so a listener removed by an earlier action of this same
        // click is skipped.
        if (listeners_[i].first.value != 0) {
            listeners_[i].second();
        }
    }
    if (--clickDepth_ == 0) {
        Tidy();
    }
}

void Button::Tidy() {
    std::erase_if(listeners_, [](const Listener& l) { return l.first.value == 0; });
    for (Listener& listener : pending_) {
        listeners_.push_back(std::move(listener));
    }
    pending_.clear();
}

bool Button::Contains(float screenX, float screenY) const {
    return RectangleContains(gameObject(),
                             world().camera.ScreenToWorldPoint({screenX, screenY, 0}));
}

bool Button::pressable() const {
    return live() && interactable && !gameObject().destroyed();
}

Button* FindButton(const GameObject& root, std::string_view name) {
    if (root.destroyed()) {
        return nullptr;
    }
    if (root.name() == name) {
        // A namesake without a button does not end the search; its children are still looked
        // through.
        if (auto* button = root.GetComponent<Button>()) {
            return button;
        }
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        if (auto* found = FindButton(root.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

bool RectangleContains(const GameObject& object, Vector3 point) {
    Vector3 centre;
    Vector3 scale;
    float rotation = 0;
    object.WorldPlacement(centre, scale, rotation);
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    float localX = dx;
    float localY = dy;
    // Most rectangles are not turned: unturned, the turn below gives back the same distances.
    if (rotation != 0 || !std::isfinite(dx) || !std::isfinite(dy)) {
        const float radians = -rotation * std::numbers::pi_v<float> / 180.0f;
        // For an object turned by 90 degrees, a distance of (0, 2) becomes about (2, 0): a point
        // above the centre in the world lies along the object's own x axis.
        localX = dx * std::cos(radians) - dy * std::sin(radians);
        localY = dx * std::sin(radians) + dy * std::cos(radians);
    }
    // The edge counts as inside, and a mirrored object with a negative scale still gets a positive
    // half size.
    const float halfWidth = std::abs(object.transform.size.x * scale.x) / 2;
    const float halfHeight = std::abs(object.transform.size.y * scale.y) / 2;
    return std::abs(localX) <= halfWidth && std::abs(localY) <= halfHeight;
}

void Button::ScreenCentre(float& x, float& y) const {
    const Vector3 screen = world().camera.WorldToScreenPoint(gameObject().WorldPosition());
    x = screen.x;
    y = screen.y;
}

void Button::Awake() {
    world().Register(*this);
}

void Button::OnDestroy() {
    world().Unregister(*this);
}

}  // namespace engine
