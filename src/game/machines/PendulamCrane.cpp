/*
 * Drives up to three crane parts straight from slider channels each frame, and switches the camera
 * view once on entering a tagged trigger. No joint position is stored here: the steps work on the
 * parts' own transforms. Start clears the class-wide dead zone and allows the camera switch again.
 */
#include "game/machines/PendulamCrane.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/CraneControls.hpp"
#include "game/machines/DirectJoint.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

float PendulamCrane::sliderValue = 0.0f;
GB_STATIC_RESET([] { PendulamCrane::sliderValue = 0.0f; });

namespace {
// Limit to limit is 180 degrees, 12 s at this rate.
constexpr DirectJoint kSlew{.quantity = JointQuantity::Yaw, .ratePositive = -15.0f, .rateNegative = 15.0f, .low = -90.0f, .high = 90.0f};
constexpr float kBoomRate = 10.0f;  // degrees per second
constexpr float kBoomLow = 30.0f;   // degrees
// The stroke of 0.17 takes 1.7 s at 0.1 per second.
constexpr DirectJoint kPendulum{.quantity = JointQuantity::LocalY, .ratePositive = 0.1f, .rateNegative = -0.1f, .low = 0.03f, .high = 0.2f};
constexpr float kPendulumDeadZone = 0.1f;
}  // namespace

void PendulamCrane::Start() {
    sliderValue = 0.0f;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        hub->HideAllControls();
        ShowGroup(hub->PendulamCrane, true);
    }
    activeCam = false;
}

void PendulamCrane::Update() {
    const float dt = Time::DeltaTime();
    if (CraneCenter) kSlew.Step(CraneCenter->GetTransform(), SliderHandler::Slider12Val, 0.0f, dt);
    if (Arm1) {
        // Built on every frame because the upper limit is a field of this crane, unlike the
        // constant rows above. With 60 as the limit, the range of 30 degrees takes 3 s.
        const DirectJoint boom{.quantity = JointQuantity::Pitch, .ratePositive = -kBoomRate, .rateNegative = kBoomRate, .low = kBoomLow, .high = maxarm1};
        boom.Step(Arm1->GetTransform(), SliderHandler::Slider10Val, sliderValue, dt);
    }
    if (Arm2) kPendulum.Step(Arm2->GetTransform(), SliderHandler::Slider11Val, kPendulumDeadZone, dt);
}

void PendulamCrane::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("activefrontcam") || activeCam) return;
    // Set before the hub and camera are looked up, so an entry that finds neither still uses up
    // the one switch.
    activeCam = true;
    Debug::Log("Front Cam");
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub || !hub->CarCam) return;
    if (auto* camera = hub->CarCam->GetComponent<DrivingCamera>()) camera->NextMode();
}

GB_REGISTER(PendulamCrane)
    .Field("CraneCenter", &PendulamCrane::CraneCenter)
    .Field("Arm1", &PendulamCrane::Arm1)
    .Field("Arm2", &PendulamCrane::Arm2)
    .Field("maxarm1", &PendulamCrane::maxarm1);

}  // namespace gb
