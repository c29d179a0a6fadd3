#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace gb {

/// The player's choice of driving controls. Each scheme has its group of control objects; the
/// chosen scheme's group is shown and the others are hidden. The chosen scheme is kept in the
/// settings store under "Controls" (on-screen buttons 0, steering wheel 1, tilt 2); the joystick
/// is a choice for this run only and is not stored.
class ControlSchemeSelector final : public Behaviour {
public:
    static constexpr int kButtons = 0;
    static constexpr int kSteeringWheel = 1;
    static constexpr int kTilt = 2;
    static constexpr int kJoystick = 3;

    std::vector<Ref<GameObject>> buttonObjects;         ///< shown for the on-screen buttons
    std::vector<Ref<GameObject>> steeringWheelObjects;  ///< shown for the steering wheel
    std::vector<Ref<GameObject>> tiltObjects;           ///< shown for tilt steering
    std::vector<Ref<GameObject>> joystickObjects;       ///< shown for the joystick

    /// Shows the stored scheme (the buttons when nothing valid is stored).
    void Start() override;
    /// Chooses a scheme (0..3) and shows its group; 0..2 are stored under "Controls". Any other
    /// number changes nothing.
    void SelectScheme(int scheme);
    /// The scheme shown now.
    int Current() const { return current; }

private:
    void ShowGroups();
    int current = kButtons;
};

}  // namespace gb
