#pragma once

#include <array>

#include "engine/core/Engine.hpp"
#include "engine/ui/ActionMap.hpp"

namespace gb {

class DrivingButton;

/// Lets the keyboard and the pad press the on-screen driving buttons through the input map's
/// driving actions (by default W or Up throttle, S or Down brake, A or Left steer left, D or
/// Right steer right; the triggers for throttle and brake). Only edges act: a key going down
/// presses its button, a key going up releases it, and a down edge wins over an up edge in one
/// frame.
class DriveKeys final : public Behaviour {
public:
    Ref<DrivingButton> raceButton;   ///< throttle
    Ref<DrivingButton> brakeButton;  ///< brake / reverse
    Ref<DrivingButton> leftButton;   ///< steer left
    Ref<DrivingButton> rightButton;  ///< steer right

    /// Before the physics steps as well as after them: a key reaches the machine in the frame
    /// it goes down or up, not one frame late. Pressing twice in a frame does nothing more.
    void FixedUpdate() override { Update(); }
    void Update() override;

private:
    void Map(const Ref<DrivingButton>& button, int action);

    bool padHeld[4] = {};  // the pad input of each action was held last frame
    std::array<ActionBinding, 4> bindings;  // each action's keys and pad input, as the map had them
    int bindingsVersion = -1;  // the ActionMap::Version() they were read at
};

}  // namespace gb
