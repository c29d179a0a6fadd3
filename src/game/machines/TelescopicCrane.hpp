#pragma once

#include <array>

#include "engine/core/Engine.hpp"
#include "game/machines/DirectJoint.hpp"

namespace gb {

class LineRenderer;

/// What the two telescopic cranes share: on the crane sliders, slider 6 slews `CraneCenter`,
/// slider 3 extends the boom section `Arm1` (local x), slider 4 luffs the jib `Arm2` (roll) and
/// slider 5 raises the hook `CraneHook` (local y). After each hook move, point 1 of the rope
/// `Line` is put at the hook's local position. Each crane sets its own rates and limits.
class TelescopicCrane : public Behaviour {
public:
    Ref<GameObject> CraneCenter;  ///< slewing base
    Ref<GameObject> Arm1;         ///< telescopic boom section
    Ref<GameObject> Arm2;         ///< luffing jib
    Ref<GameObject> CraneHook;    ///< hook
    Ref<LineRenderer> Line;       ///< hoist rope

    void Update() override;

protected:
    /// The joints of slew, boom, jib and hook, in that order.
    using Joints = std::array<DirectJoint, 4>;
    virtual const Joints& JointTable() const = 0;
    /// The dead zone of the boom and hook sliders (the class-wide `sliderValue`).
    virtual float DeadZone() const = 0;
};

}  // namespace gb
