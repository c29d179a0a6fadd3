#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.hpp"

namespace gb {

/// A push button: a press runs its bindings in order.
class Button final : public Selectable {
public:
    std::vector<MethodBinding> onClick;

    /// Presses the button as the player would: when it is interactable, enabled and on an
    /// active object, it becomes the selected object, then its bindings and listeners run.
    /// Returns whether it acted.
    bool Press();
    /// Adds a handler from code (not copied with the object, not in content files).
    void AddListener(std::function<void()> handler) { listeners.push_back(std::move(handler)); }
    void RemoveAllListeners() { listeners.clear(); }

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace gb
