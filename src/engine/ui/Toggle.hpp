#pragma once

#include <vector>

#include "engine/ui/Selectable.hpp"

namespace gb {

class ToggleGroup;

/// An on/off switch (check boxes, quality choices). A change runs onValueChanged, passing the
/// new state to bound methods that take a bool.
class Toggle final : public Selectable {
public:
    Ref<ToggleGroup> group;
    std::vector<MethodBinding> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { isOn = value; }
    /// The player's tap: flips the state (a group may refuse to switch its last toggle off).
    /// Ignored unless usable; the toggle becomes the selected object.
    bool Press();

    /// The member that content files read as "isOn".
    static bool Toggle::*IsOnField() { return &Toggle::isOn; }

private:
    bool isOn = true;
};

}  // namespace gb
