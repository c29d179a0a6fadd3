#pragma once

#include "engine/core/Component.hpp"

namespace gb {

class Toggle;

/// Keeps at most one of its toggles on: switching one on switches the others off.
class ToggleGroup final : public Component {
public:
    /// Whether the toggle that is on may be switched off, leaving none on.
    bool allowSwitchOff = false;

    /// Switches off every toggle of this group except `keep`.
    void NotifyOn(Toggle& keep);
};

}  // namespace gb
