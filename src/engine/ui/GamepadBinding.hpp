#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"

namespace gb {

/// Puts a user-interface control on a gamepad. On a button, hold target or toggle, `button`
/// names the gamepad button that presses it ("A", "B", "X", "Y", "LeftShoulder", "RightShoulder",
/// "Start", "Back", "DpadUp", ...). On a slider, `axis` names the stick or trigger that moves it
/// ("LeftX", "LeftY", "RightX", "RightY", "Triggers": right trigger minus left): the stick's
/// −1..1 spans the slider's range and a stick at rest puts the slider in its middle. Only shown
/// controls answer, so each machine's own control group takes the gamepad while it is shown.
class GamepadBinding final : public Component {
public:
    std::string button;
    std::string axis;
    /// Stick travel that counts as rest, 0..1.
    float deadZone = 0.15f;

    /// A gamepad button went down or up: every shown, enabled control bound to it acts. A push
    /// button is clicked as the gamepad button goes down; a hold target is held while it is
    /// down. Returns how many controls acted.
    static int ButtonChanged(std::string_view name, bool down);
    /// A stick or trigger moved to `value` (−1..1): every shown slider bound to it follows.
    static int AxisChanged(std::string_view name, float value);
};

}  // namespace gb
