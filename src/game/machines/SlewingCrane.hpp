#pragma once

#include "game/machines/ParkProgress.hpp"

namespace gb {

/// What the two mobile slewing cranes share: the four direct joints on the slider channels
/// (slew on 6, boom on 3, jib on 4, hand or bucket on 5), each moved at its rate and clamped to
/// its limits every frame, and the park-to-complete steps of the park members. Pitch and yaw
/// are read back within (−180, 180] before they change.
class SlewingCrane : public ParkProgress {
public:
    Ref<GameObject> CraneCenter;  ///< the slewing base (yaw)
    Ref<GameObject> Arm1;         ///< the boom (pitch)
    Ref<GameObject> Arm2;         ///< the jib (pitch)
    Ref<GameObject> CraneHand;    ///< the hand or bucket at the end of the arm (pitch)
    float smoothVal = 30.0f;      ///< hand pitch speed, degrees per second

    /// Slew, boom and jib speed, degrees per second.
    static constexpr float kArmRate = 15.0f;
    static constexpr float kSlewMin = -90.0f, kSlewMax = 90.0f;  ///< degrees
    static constexpr float kBoomMin = -55.0f, kBoomMax = 0.0f;   ///< degrees
    static constexpr float kJibMin = -60.0f, kJibMax = 20.0f;    ///< degrees

    void Start() override;
    void Update() override;

protected:
    /// The class-wide dead zone of the boom, jib and hand sliders.
    virtual float DeadZone() const = 0;
    virtual void ResetDeadZone() = 0;
    virtual float HandMinimum() const = 0;
    virtual float HandMaximum() const = 0;
    /// Where the crane stands once parked: the marker's position, or its x and z only.
    virtual Vec3 ParkedPosition(const Vec3& marker) const = 0;
    void OnBarFull(Collider& marker) override;
};

}  // namespace gb
