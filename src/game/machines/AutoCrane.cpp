/*
 * Moves the crane's joints through the base class and turns time spent in a trigger into progress
 * on a bar. The trigger callbacks set `ispark`, Update fills or drains the bar from it, and a
 * later stay callback that finds the bar full takes the container or parks. Both outcomes empty
 * the bar, so the pick-up and the parking each need a full hold of their own.
 */
#include "game/machines/AutoCrane.hpp"

#include "engine/ui/Image.hpp"
#include "engine/media/LineRenderer.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

float AutoCrane::sliderValue = 0.0f;
GB_STATIC_RESET([] { AutoCrane::sliderValue = 0.0f; });

const TelescopicCrane::Joints& AutoCrane::JointTable() const {
    static constexpr Joints kJoints{{
        {.quantity = JointQuantity::Yaw, .ratePositive = -20.0f, .rateNegative = 20.0f, .limited = false, .raw = true},  // degrees, unbounded
        {.quantity = JointQuantity::LocalX, .ratePositive = 1.5f, .rateNegative = -1.5f, .low = 0.5f, .high = 6.0f},  // units
        {.quantity = JointQuantity::Roll, .ratePositive = 15.0f, .rateNegative = -15.0f, .low = 17.0f, .high = 50.0f},  // degrees
        {.quantity = JointQuantity::LocalY, .ratePositive = 1.5f, .rateNegative = -1.5f, .low = -2.0f, .high = -0.27f},  // units
    }};
    return kJoints;
}

void AutoCrane::Start() {
    sliderValue = 0.0f;
    if (!filler) {
        if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->filler;
    }
}

void AutoCrane::Update() {
    // At the default rate of 0.25 an empty bar needs 4 seconds of unbroken hold, and it drains
    // equally fast.
    if (Image* bar = filler.Get()) bar->SetFillAmount(bar->GetFillAmount() + (ispark ? fillRate : -fillRate) * Time::DeltaTime());
    TelescopicCrane::Update();
}

// The exact comparison relies on the fill amount stopping at 1. A true result also proves that
// `filler` is set, which lets TakeContainer and Park use it unchecked.
bool AutoCrane::BarFull() const { return filler && filler->GetFillAmount() == 1.0f; }

void AutoCrane::OnTriggerStay(Collider& other) {
    if (other.CompareTag("ContainerPoint")) {
        ispark = true;
        if (BarFull()) TakeContainer(other);
    }
    if (other.CompareTag("park")) {
        ispark = true;
        if (BarFull()) Park(other);
    }
}

void AutoCrane::OnTriggerExit(Collider& other) {
    if (other.CompareTag("park") || other.CompareTag("ContainerPoint")) ispark = false;
}

void AutoCrane::TakeContainer(Collider& point) {
    Debug::Log("COMPLETE");
    // Without its tag the point matches neither trigger callback again, so the pick-up runs once.
    // The exit callback can no longer clear `ispark` for it either, hence the reset at the end.
    point.GetGameObject().tag = "Untagged";
    if (GameObject* container = Container.Get(); container && CraneHook) {
        container->GetTransform().SetParent(&CraneHook->GetTransform(), false);
        container->GetTransform().SetLocalPosition(kContainerOnHook);
        // From now on the container moves only with the hook.
        if (auto* body = container->GetComponent<Rigidbody>()) Engine::Current().Destroy(*body);
    }
    filler->SetFillAmount(0.0f);
    ispark = false;
}

void AutoCrane::Park(Collider& marker) {
    // A level that has already ended is not won afterwards by parking.
    if (GamePlayScript::GameComplete) return;
    Transform& self = GetTransform();
    const Transform& spot = marker.GetTransform();
    self.SetPositionAndRotation(spot.Position(), spot.Rotation());
    // A kinematic body is not moved by forces or gravity, so the crane keeps the marker's pose.
    if (auto* body = GetComponent<Rigidbody>()) body->SetKinematic(true);
    marker.GetGameObject().SetActive(false);
    SetEnabled(false);
    filler->SetFillAmount(0.0f);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

GB_REGISTER(AutoCrane)
    .Field("CraneCenter", &AutoCrane::CraneCenter)
    .Field("Arm1", &AutoCrane::Arm1)
    .Field("Arm2", &AutoCrane::Arm2)
    .Field("CraneHook", &AutoCrane::CraneHook)
    .Field("Line", &AutoCrane::Line)
    .Field("filler", &AutoCrane::filler)
    .Field("Container", &AutoCrane::Container)
    .Field("fillRate", &AutoCrane::fillRate);

}  // namespace gb
