#pragma once

#include <vector>

#include "engine/core/Reflection.hpp"
#include "engine/ui/PointerHoldTarget.hpp"

namespace gb {

/// Runs bindings when a pointer goes down on its object and when that pointer comes up again
/// (press-and-hold buttons such as the drill buttons, bound with true and false).
class PointerEvents final : public PointerHoldTarget {
public:
    std::vector<MethodBinding> onPointerDown;
    std::vector<MethodBinding> onPointerUp;
    /// Whether at least one pointer is holding it.
    bool IsHeld() const { return holds > 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    int holds = 0;
};

}  // namespace gb
