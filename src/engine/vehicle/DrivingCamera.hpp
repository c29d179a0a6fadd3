#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

/// Where the driving camera sits relative to the vehicle.
enum class DrivingCameraMode { ChaseNear, ChaseFar, Cabin, TopDown, ThirdPerson };
GB_ENUM(DrivingCameraMode, {"ChaseNear", DrivingCameraMode::ChaseNear}, {"ChaseFar", DrivingCameraMode::ChaseFar},
        {"Cabin", DrivingCameraMode::Cabin}, {"TopDown", DrivingCameraMode::TopDown},
        {"ThirdPerson", DrivingCameraMode::ThirdPerson});

/// Moves its own object (the camera object) after the vehicle it follows: close behind, far
/// behind, in the cabin, from above, or the wide third-person view shown when a level ends. It
/// follows `target`, or the driven vehicle when no target is set, easing toward the mode's pose
/// at a rate that does not depend on the frame rate.
class DrivingCamera final : public Behaviour {
public:
    Ref<GameObject> target;  ///< the followed object; empty: the driven vehicle
    DrivingCameraMode mode = DrivingCameraMode::ChaseNear;
    float followRate = 6.0f;  ///< 1/s: how fast the camera closes the gap to its mode's pose
    Vec3 chaseNearOffset{0.0f, 3.0f, -7.0f};   ///< world units behind and above, in the vehicle's heading
    Vec3 chaseFarOffset{0.0f, 6.0f, -15.0f};   ///< world units
    /// World units in the vehicle's frame, for a vehicle without a child named "CabinEye" (the
    /// driver's eye, placed in the machine's own cab, whose pose the cabin view takes).
    Vec3 cabinOffset{0.0f, 2.2f, 0.6f};
    float topDownHeight = 25.0f;               ///< world units above the vehicle
    Vec3 thirdPersonOffset{6.0f, 5.0f, -10.0f};  ///< world units
    float lookHeight = 1.0f;  ///< world units above the vehicle's origin the chase views aim at

    /// Cycles ChaseNear → ChaseFar → Cabin → TopDown → ChaseNear; from ThirdPerson to ChaseNear.
    void NextMode();
    void SetMode(DrivingCameraMode value) { mode = value; }
    /// SetMode by the mode's number, for UI bindings; out-of-range numbers are ignored.
    void SetModeIndex(int index);
    DrivingCameraMode Mode() const { return mode; }
    /// Puts the camera at its mode's pose at once.
    void SnapToTarget();

    void LateUpdate() override;
    /// The object it follows now: `target`, else the driven vehicle's; nullptr when none.
    GameObject* FollowedObject() const;

private:
    bool DesiredPose(Vec3& position, Quat& rotation) const;
    bool placed = false;
};

}  // namespace gb
