#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gb {

class Component;

/// Components in creation order, as the engine keeps them for a phase or a type. Removing one
/// leaves a hole (read as nullptr) so a walk by index stays valid; Compact closes the holes at a
/// point of the frame where nothing walks the list.
class ComponentList {
public:
    struct Entry {
        uint64_t order;  ///< the component's creation order, kept when the slot is emptied
        Component* component;
    };

    /// Appends a component created after every one already listed.
    void Add(Component& component, uint64_t order) { entries.push_back({order, &component}); }

    /// Empties the slot of the component with this creation order, if it is listed.
    void Remove(uint64_t order) {
        auto it = std::lower_bound(entries.begin(), entries.end(), order,
                                   [](const Entry& e, uint64_t o) { return e.order < o; });
        if (it == entries.end() || it->order != order || !it->component) return;
        it->component = nullptr;
        holes = true;
    }

    void Compact() {
        if (!holes) return;
        std::erase_if(entries, [](const Entry& e) { return e.component == nullptr; });
        holes = false;
    }

    size_t Size() const { return entries.size(); }
    /// The component at `index`, or nullptr for an emptied slot.
    Component* At(size_t index) const { return entries[index].component; }

    template <class F>
    void ForEach(F&& fn) const {
        for (const Entry& e : entries) {
            if (e.component) fn(e.component);
        }
    }

private:
    std::vector<Entry> entries;
    bool holes = false;
};

}  // namespace gb
