/*
 * Copies this machine's framing once, at start, to the DrivingCamera on the hub's CarCam, and
 * leaves everything alone if the hub, the camera object or the component is absent.
 */
#include "game/machines/MachineCamera.hpp"

#include "engine/vehicle/DrivingCamera.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void MachineCamera::Start() {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub || !hub->CarCam) return;
    auto* camera = hub->CarCam->GetComponent<DrivingCamera>();
    if (!camera) return;
    if (follow) camera->target = follow;
    camera->chaseNearOffset = chaseNearOffset;
    camera->chaseFarOffset = chaseFarOffset;
    camera->thirdPersonOffset = thirdPersonOffset;
    camera->lookHeight = lookHeight;
    // The snap comes last so that it works from the new target and offsets.
    camera->SnapToTarget();
}

GB_REGISTER(MachineCamera)
    .Field(GB_MEMBER(follow))
    .Field(GB_MEMBER(chaseNearOffset))
    .Field(GB_MEMBER(chaseFarOffset))
    .Field(GB_MEMBER(thirdPersonOffset))
    .Field(GB_MEMBER(lookHeight));

}  // namespace gb
