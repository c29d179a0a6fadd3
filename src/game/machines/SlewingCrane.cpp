/*
 * Moves a four-part arm from slider channels and completes the level once the crane is parked.
 * Each frame the park progress of the base class runs first, then the joints; derived classes
 * supply the dead zone, hand limits and parked position. A full bar leads to OnBarFull, which
 * places the crane and ends its control.
 */
#include "game/machines/SlewingCrane.hpp"

#include <algorithm>

#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

namespace {
enum class Axis { Pitch, Yaw };

// Brings angles above 180 to their negative equivalent so they compare with the signed limits. A
// slew of −10 read back as 350 would otherwise be clamped to 90 at the next move.
float Wrapped(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

/// One direct joint: above `threshold` the angle moves by `rateUp`, below −`threshold` by
/// −`rateUp`, clamped to [low, high]; the two unused axes are written as 0.
void MoveJoint(GameObject* part, Axis axis, float slider, float threshold, float rateUp, float low, float high) {
    if (!part) return;
    Transform& t = part->GetTransform();
    const Vec3 euler = t.LocalEulerAngles();
    float angle = Wrapped(axis == Axis::Pitch ? euler.x : euler.y);
    const float dt = Time::DeltaTime();
    // The comparison is strict, so a slider exactly at the threshold rests. For the slew, rateUp
    // is −15: from −89.9 with dt 0.02 the sum is −90.2, clamped to −90.
    if (slider > threshold) angle = std::clamp(angle + rateUp * dt, low, high);
    if (slider < -threshold) angle = std::clamp(angle - rateUp * dt, low, high);
    t.SetLocalEulerAngles(axis == Axis::Pitch ? Vec3(angle, 0.0f, 0.0f) : Vec3(0.0f, angle, 0.0f));
}
}  // namespace

void SlewingCrane::Start() {
    ParkProgress::Start();
    ResetDeadZone();
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        hub->HideAllControls();
        if (hub->CraneControls) hub->CraneControls->SetActive(true);
    }
}

void SlewingCrane::Update() {
    ParkProgress::Update();
    const float t = DeadZone();
    // A positive slider turns the base left and lifts the boom, jib and hand (negative angles).
    MoveJoint(CraneCenter.Get(), Axis::Yaw, SliderHandler::Slider6Val, 0.0f, -kArmRate, kSlewMin, kSlewMax);
    MoveJoint(Arm1.Get(), Axis::Pitch, SliderHandler::Slider3Val, t, -kArmRate, kBoomMin, kBoomMax);
    MoveJoint(Arm2.Get(), Axis::Pitch, SliderHandler::Slider4Val, t, -kArmRate, kJibMin, kJibMax);
    // The hand alone takes its speed from a per-crane field and its limits from the derived class.
    MoveJoint(CraneHand.Get(), Axis::Pitch, SliderHandler::Slider5Val, t, -smoothVal, HandMinimum(), HandMaximum());
}

void SlewingCrane::OnBarFull(Collider& marker) {
    Transform& t = GetTransform();
    const Transform& m = marker.GetTransform();
    t.SetPositionAndRotation(ParkedPosition(m.Position()), m.Rotation());
    Freeze();
    marker.GetGameObject().SetActive(false);
    // Disabling the component stops its per-frame Update, so the sliders no longer move the parked
    // crane.
    SetEnabled(false);
    filler->SetFillAmount(0.0f);
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && !GamePlayScript::GameComplete) hub->ShowGameComplete();
}

GB_REGISTER(SlewingCrane)
    .Field(GB_MEMBER(CraneCenter))
    .Field(GB_MEMBER(Arm1))
    .Field(GB_MEMBER(Arm2))
    .Field(GB_MEMBER(CraneHand))
    .Field(GB_MEMBER(smoothVal));

}  // namespace gb
