/*
 * Keeps components sorted in tree-walk order and keeps a running pass correct while hooks add or
 * remove entries. ReachedBefore derives the order from depths, parents and sibling indexes; Insert
 * places by it, and both Insert and Remove shift the pass's cursor.
 */
#include "Engine/HookList.h"

#include <algorithm>

#include "Engine/Component.h"
#include "Engine/GameObject.h"

namespace engine {

namespace {

std::size_t ComponentIndex(const GameObject& object, const Component& component) {
    std::size_t i = 0;
    while (i < object.componentCount() && &object.GetComponentAt(i) != &component) {
        ++i;
    }
    return i;
}

}  // namespace

bool ReachedBefore(const Component& a, const Component& b) {
    const GameObject* objectA = &a.gameObject();
    const GameObject* objectB = &b.gameObject();
    // A component compared with itself gives false, as the strict ordering of the binary search
    // needs.
    if (objectA == objectB) {
        return ComponentIndex(*objectA, a) < ComponentIndex(*objectA, b);
    }
    std::size_t depthA = objectA->depth();
    std::size_t depthB = objectB->depth();
    // An object's own components come before everything below it.
    for (; depthA > depthB; --depthA) {
        objectA = objectA->parent();
        if (objectA == objectB) {
            return false;
        }
    }
    for (; depthB > depthA; --depthB) {
        objectB = objectB->parent();
        if (objectB == objectA) {
            return true;
        }
    }
    // Both are now at the same depth, so climbing in step ends at two siblings, whose indexes
    // decide.
    while (objectA->parent() != objectB->parent()) {
        objectA = objectA->parent();
        objectB = objectB->parent();
    }
    return objectA->siblingIndex() < objectB->siblingIndex();
}

void HookList::Insert(Component& component) {
    // Scenes wake in tree order, so the end is the usual place.
    std::size_t at = items_.size();
    if (!items_.empty() && !ReachedBefore(*items_.back(), component)) {
        at = static_cast<std::size_t>(
            std::lower_bound(items_.begin(), items_.end(), &component,
                             [](const Component* item, const Component* added) {
                                 return ReachedBefore(*item, *added);
                             }) -
            items_.begin());
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), &component);
    // With the cursor at 3, an insert at 3 moves the visited entry to 4, and the cursor follows.
    // An insert at 4 is left for the pass to reach next.
    if (passing_ && static_cast<std::ptrdiff_t>(at) <= cursor_) {
        ++cursor_;  // behind the pass: it waits for the next one
    }
}

void HookList::Remove(const Component& component) {
    const auto found = std::find(items_.begin(), items_.end(), &component);
    if (found == items_.end()) {
        return;
    }
    const std::ptrdiff_t at = found - items_.begin();
    items_.erase(found);
    // Removing the visited entry steps back so the pass's increment lands on its successor. At
    // index 0 the cursor becomes -1, hence its signed type.
    if (passing_ && at <= cursor_) {
        --cursor_;
    }
}

}  // namespace engine
