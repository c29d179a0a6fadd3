#pragma once

#include "engine/core/Math.hpp"
#include "game/machines/ParkProgress.hpp"

namespace gb {

class Spin;

/// The drilling rig. Driven to its park marker it fills the park bar; once the bar is full the
/// screen fades, the rig is set on its drilling pose, frozen there and the drilling target is
/// shown. Slider 1 pitches the mast, slider 2 slides the drill head along its local z.
class Beauer final : public ParkProgress {
public:
    /// Park bar change, bar per second.
    static constexpr float kRate = 0.3f;
    /// Mast pitch speed, degrees per second.
    static constexpr float kMastSpeed = 30.0f;
    /// Mast pitch limits, degrees (−80 stands it upright).
    static constexpr float kMastMin = -80.0f;
    static constexpr float kMastMax = 0.0f;
    /// Slider values within ±this leave the parts where they are.
    static constexpr float kDeadZone = 0.4f;

    /// The live rig, set when it starts.
    static Ref<Beauer> instance;
    /// The rig's own drill toggle (OilDrill); starts false.
    static bool isDrilling;

    Ref<GameObject> truckBackSide;  ///< the mast, pitched by slider 1
    Ref<GameObject> Ramba;  ///< the drill head, slid along its local z by slider 2
    float min = 0.0f;  ///< drill-head travel limits, local z units
    float max = 0.0f;
    float smoothVal = 1.0f;  ///< drill-head speed, local units per second
    Ref<Spin> anim;  ///< turns the drill while enabled
    /// Where the rig stands while drilling: this object's world position and turn, so a drilling
    /// spot placed at any turn carries its pose. When empty, `targetPos` and `targetRotation`.
    Ref<GameObject> drillingPose;
    Vec3 targetPos{0.0f};  ///< world position of the drilling pose
    Vec3 targetRotation{0.0f};  ///< local Euler angles of the drilling pose, degrees
    Ref<GameObject> digPoint;  ///< the drilling target, shown once the rig is parked

    void Start() override;
    void Update() override;

    /// Bound to the rig's drill button: toggles drilling, its spin and the drill sound.
    void OilDrill();
    /// Stops the drill's spin and sound when drilling completes (the flag is left as it is).
    void StopDrilling();

    /// The first tutorial step (mast upright) is done.
    bool FirstStepDone() const { return ac1; }

protected:
    float Rate() const override { return kRate; }
    void OnBarFull(Collider& marker) override;

private:
    Sequence ParkRoutine(Ref<GameObject> marker);
    void MoveMast(float degrees);
    void MoveHead(float units);

    bool ac1 = false;
};

}  // namespace gb
