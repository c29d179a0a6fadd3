#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class DrivingButton;

/// Lets the keyboard press the on-screen driving buttons: W or Up throttle, S or Down brake,
/// A or Left steer left, D or Right steer right. Only key edges act: a key going down presses
/// its button, a key going up releases it, and a down edge wins over an up edge in one frame.
class DriveKeys final : public Behaviour {
public:
    Ref<DrivingButton> raceButton;   ///< throttle
    Ref<DrivingButton> brakeButton;  ///< brake / reverse
    Ref<DrivingButton> leftButton;   ///< steer left
    Ref<DrivingButton> rightButton;  ///< steer right

    void Update() override;
};

}  // namespace gb
