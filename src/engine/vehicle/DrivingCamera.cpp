/*
 * Works out, once per late update, where the camera should be for the followed object and mode,
 * then moves its own transform there. DesiredPose holds all the geometry and changes nothing;
 * LateUpdate eases toward its answer, while SnapToTarget takes it at once. Changing the mode only
 * changes that answer, so the camera glides from one outside view to the next.
 */
#include "engine/vehicle/DrivingCamera.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/vehicle/VehicleController.hpp"

namespace gb {

GB_REGISTER(DrivingCamera)
    .Field(GB_MEMBER(target))
    .Field(GB_MEMBER(mode))
    .Field(GB_MEMBER(followRate))
    .Field(GB_MEMBER(chaseNearOffset))
    .Field(GB_MEMBER(chaseFarOffset))
    .Field(GB_MEMBER(cabinOffset))
    .Field(GB_MEMBER(topDownHeight))
    .Field(GB_MEMBER(thirdPersonOffset))
    .Field(GB_MEMBER(lookHeight))
    .Method(GB_MEMBER(NextMode))
    .Method(GB_MEMBER(SetModeIndex))
    .Method(GB_MEMBER(SnapToTarget));

void DrivingCamera::NextMode() {
    switch (mode) {
        case DrivingCameraMode::ChaseNear: mode = DrivingCameraMode::ChaseFar; break;
        case DrivingCameraMode::ChaseFar: mode = DrivingCameraMode::Cabin; break;
        case DrivingCameraMode::Cabin: mode = DrivingCameraMode::TopDown; break;
        // ThirdPerson is left by this cycle but never entered from it; it has to be set directly.
        case DrivingCameraMode::TopDown:
        case DrivingCameraMode::ThirdPerson: mode = DrivingCameraMode::ChaseNear; break;
    }
}

void DrivingCamera::SetModeIndex(int index) {
    // The range check relies on ThirdPerson staying the last enumerator.
    if (index >= 0 && index <= static_cast<int>(DrivingCameraMode::ThirdPerson)) mode = static_cast<DrivingCameraMode>(index);
}

GameObject* DrivingCamera::FollowedObject() const {
    if (GameObject* t = target.Get()) return t;
    if (VehicleController* v = VehicleController::FindDriven()) return &v->GetGameObject();
    return nullptr;
}

// Returns false, with both outputs unwritten, when there is nothing to follow.
bool DrivingCamera::DesiredPose(Vec3& position, Quat& rotation) const {
    GameObject* followed = FollowedObject();
    if (!followed) return false;
    const Transform& t = followed->GetTransform();
    const Vec3 origin = t.Position();
    // The chase views follow the heading only, so the camera does not roll and pitch with the
    // vehicle over bumps.
    Vec3 forward = t.Forward();
    forward.y = 0.0f;
    // A vehicle standing on its nose or tail has almost no level heading left, and normalizing
    // that would divide by nearly zero.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : math::kForward;
    const Quat heading = math::LookRotation(forward, math::kUp);
    const Vec3 aim = origin + Vec3(0.0f, lookHeight, 0.0f);
    switch (mode) {
        case DrivingCameraMode::ChaseNear:
        case DrivingCameraMode::ChaseFar:
        case DrivingCameraMode::ThirdPerson: {
            const Vec3 offset = mode == DrivingCameraMode::ChaseNear  ? chaseNearOffset
                                : mode == DrivingCameraMode::ChaseFar ? chaseFarOffset
                                                                      : thirdPersonOffset;
            // Only the heading turns the offset: with the default chaseNearOffset the camera stays
            // 3 above the origin and 7 behind, even on a slope.
            position = origin + heading * offset;
            rotation = math::LookRotation(aim - position, math::kUp);
            return true;
        }
        case DrivingCameraMode::Cabin:
            if (const Transform* eye = t.Find("CabinEye")) {
                position = eye->Position();
                rotation = eye->Rotation();
            } else {
                position = t.TransformPoint(cabinOffset);
                rotation = t.Rotation();
            }
            return true;
        case DrivingCameraMode::TopDown:
            position = origin + Vec3(0.0f, topDownHeight, 0.0f);
            // Looking straight down, world up is parallel to the view and cannot fix the roll, so
            // the heading becomes the top of the picture.
            rotation = math::LookRotation(-math::kUp, forward);
            return true;
    }
    return false;
}

void DrivingCamera::SnapToTarget() {
    Vec3 p;
    Quat q;
    // Leaves `placed` as it was, so a camera still waiting for a vehicle jumps to it when one
    // appears.
    if (!DesiredPose(p, q)) return;
    GetTransform().SetPositionAndRotation(p, q);
    placed = true;
}

void DrivingCamera::LateUpdate() {
    Vec3 p;
    Quat q;
    if (!DesiredPose(p, q)) return;
    Transform& self = GetTransform();
    if (!placed || mode == DrivingCameraMode::Cabin) {
        // The cabin view is fixed to the vehicle: easing would let it drift through the cab.
        self.SetPositionAndRotation(p, q);
        placed = true;
        return;
    }
    // Exponential easing: two half frames close exactly as much of the gap as one whole frame.
    const float k = 1.0f - std::exp(-followRate * Time::DeltaTime());
    // At followRate 6, a 1/60 s frame gives k of about 0.095 and a 1/30 s frame about 0.181.
    self.SetPositionAndRotation(glm::mix(self.Position(), p, k), glm::slerp(self.Rotation(), q, k));
}

}  // namespace gb
