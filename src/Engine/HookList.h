#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Component;

// Components in the order the hooks reach them (depth first, parents before children, earlier
// siblings and earlier components first), so a pass over a short list runs the same calls in the
// same order as a walk of the whole tree. Children are only ever appended and the order of
// existing objects never changes, so a sorted list stays sorted as the tree grows and shrinks.
//
// A pass (ForEach) sees what the walk would see: an entry inserted ahead of the pass is reached
// in it, one inserted behind it waits for the next pass, a removed one is not reached.
class HookList {
  public:
    explicit HookList(std::size_t reserve) { items_.reserve(reserve); }

    // Each component at most once; the caller keeps track of membership.
    void Insert(Component& component);
    void Remove(const Component& component);
    bool empty() const { return items_.empty(); }
    const std::vector<Component*>& items() const { return items_; }

    // Passes do not nest: the world runs one hook pass at a time.
    template <class Visit>
    void ForEach(Visit&& visit) {
        passing_ = true;
        for (cursor_ = 0; cursor_ < static_cast<std::ptrdiff_t>(items_.size()); ++cursor_) {
            visit(*items_[static_cast<std::size_t>(cursor_)]);
        }
        passing_ = false;
    }

  private:
    std::vector<Component*> items_;
    std::ptrdiff_t cursor_ = 0;  // the entry being visited while passing_
    bool passing_ = false;
};

// Whether the hooks reach `a` before `b` in a walk of the tree.
bool ReachedBefore(const Component& a, const Component& b);

}  // namespace engine
