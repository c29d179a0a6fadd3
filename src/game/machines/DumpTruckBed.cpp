/*
 * Turns the signs of two shared slider values into small per-frame turns of the bed and the
 * tailgate. FollowSliders works out the two steps and MoveParts adds them to the current pitches
 * and clamps the results. No angle is stored: each frame reads the pose back from the transforms.
 */
#include "game/machines/DumpTruckBed.hpp"

#include <algorithm>

#include "engine/vehicle/VehicleController.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

namespace {
// The clamps work with negative angles, so a reading of 350 must become -10 first; unwrapped, it
// would clamp to 0 and lay the bed flat.
float Wrapped(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
}  // namespace

void DumpTruckBed::MoveParts(float bedDegrees, float gateDegrees) {
    if (truckBackSide) {
        Transform& bed = truckBackSide->GetTransform();
        const Vec3 world = bed.EulerAngles();
        // BedLimit() is a positive size, negated here: a limit of 45 lets the pitch run from -45
        // to 0.
        const float pitch = std::clamp(Wrapped(world.x) + bedDegrees, -BedLimit(), 0.0f);
        bed.SetEulerAngles(Vec3(pitch, world.y, world.z));
    }
    if (TruckGate) {
        Transform& gate = TruckGate->GetTransform();
        const float pitch = std::clamp(Wrapped(gate.LocalEulerAngles().x) + gateDegrees, min, max);
        gate.SetLocalEulerAngles(Vec3(pitch, 0.0f, 0.0f));
    }
}

void DumpTruckBed::FollowSliders() {
    const float step = kRate * Time::DeltaTime();
    float bed = 0.0f;
    float gate = 0.0f;
    // Beyond the dead zone only the sign counts: at 0.02 s per frame the step is 1 degree, whether
    // the slider stands at 0.5 or at 1.
    if (SliderHandler::Slider1Val > kDeadZone) bed -= step;
    if (SliderHandler::Slider1Val < -kDeadZone) bed += step;
    if (SliderHandler::Slider2Val > kDeadZone) gate += step;
    if (SliderHandler::Slider2Val < -kDeadZone) gate -= step;
    MoveParts(bed, gate);
}

void DumpTruckBed::StopDriving() {
    if (auto* driving = GetComponent<VehicleController>()) driving->SetEnabled(false);
}

GB_REGISTER(DumpTruckBed)
    .Field(GB_MEMBER(truckBackSide))
    .Field(GB_MEMBER(TruckGate))
    .Field(GB_MEMBER(min))
    .Field(GB_MEMBER(max));

}  // namespace gb
