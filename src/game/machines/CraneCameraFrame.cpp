#include "game/machines/CraneCameraFrame.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/media/Camera.hpp"
#include "engine/vehicle/DrivingCamera.hpp"

namespace gb {
namespace {

constexpr float kEdge = 0.08f;  // viewport margin kept free on every side
constexpr float kAspect = 16.0f / 9.0f;  // the reference canvas
// The radar's corner, as a viewport rectangle (left, bottom), with a little room around it.
constexpr float kRadarLeft = 0.76f;
constexpr float kRadarBottom = 0.55f;
// Hook well inside the picture: the camera may come back in.
constexpr float kComfort = 0.15f;

bool Comfortable(const Vec3& v) {
    return v.z > 0.0f && v.x > kComfort && v.x < 1.0f - kComfort && v.y > kComfort && v.y < 0.75f &&
           !(v.x > kRadarLeft - kComfort && v.y > kRadarBottom - kComfort);
}

}  // namespace

bool CraneCameraFrame::InFrame(const Vec3& v) {
    if (v.z <= 0.0f) return false;
    if (v.x < kEdge || v.x > 1.0f - kEdge || v.y < kEdge || v.y > 1.0f - kEdge) return false;
    return !(v.x > kRadarLeft && v.y > kRadarBottom);
}

void CraneCameraFrame::Start() {
    if (Camera* main = Camera::Main()) driving = main->GetGameObject().GetComponent<DrivingCamera>();
    if (DrivingCamera* camera = driving.Get()) {
        baseNear = camera->chaseNearOffset;
        baseFar = camera->chaseFarOffset;
    }
}

void CraneCameraFrame::LateUpdate() {
    DrivingCamera* camera = driving.Get();
    const GameObject* point = hook.Get();
    if (!camera || !point) return;
    const GameObject* followed = camera->FollowedObject();
    const bool mine = followed && (followed == &GetGameObject() || followed->GetTransform().IsChildOf(GetTransform()) ||
                                   GetTransform().IsChildOf(followed->GetTransform()));
    const Camera* lens = camera->GetGameObject().GetComponent<Camera>();
    if (!mine || !lens) {
        // Another machine is driven: hand the camera back once, and leave it to that machine.
        if (pull > 0.0f) {
            pull = 0.0f;
            Apply(*camera);
        }
        return;
    }
    float target = pull;
    {
        const Vec3 v = lens->WorldToViewportPoint(point->GetTransform().Position(), kAspect);
        if (!InFrame(v)) target = maxPull;
        else if (Comfortable(v)) target = 0.0f;
    }
    const float step = pullRate * Time::DeltaTime();
    pull = std::clamp(target, pull - step, pull + step);
    Apply(*camera);
}

void CraneCameraFrame::OnDisable() {
    pull = 0.0f;
    if (DrivingCamera* camera = driving.Get()) Apply(*camera);
}

void CraneCameraFrame::Apply(DrivingCamera& camera) const {
    camera.chaseNearOffset = baseNear * (1.0f + pull);
    camera.chaseFarOffset = baseFar * (1.0f + pull);
}

GB_REGISTER(CraneCameraFrame).Field(GB_MEMBER(hook)).Field(GB_MEMBER(maxPull)).Field(GB_MEMBER(pullRate));

}  // namespace gb
