#include "game/machines/VehiclePark.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Image.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/ObjectivePanelScript.hpp"
#include "game/core/SceneHelpers.hpp"
#include "game/core/VehicleManagerScript.hpp"
#include "game/missions/RadarScript.hpp"

namespace gb {

void VehiclePark::Start() {
    // A spot built again from its template (the free mode re-arms its zone) has no reference to
    // the hub's bar; it takes the park bar as the park members do.
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && !filler) filler = hub->filler;
}

namespace {

// The driving camera leaves the parked first car for the second one.
void FollowSecondCar(const Ref<GameObject>& secondCar) {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    auto* camera = hub && hub->CarCam ? hub->CarCam->GetComponent<DrivingCamera>() : nullptr;
    auto* drive = secondCar ? secondCar->GetComponentInChildren<VehicleController>() : nullptr;
    if (camera && drive) camera->target = &drive->GetGameObject();
}

}  // namespace

bool VehiclePark::Fill() {
    Image* bar = filler.Get();
    if (!bar) return false;
    bar->SetFillAmount(bar->GetFillAmount() + kStep);
    return bar->GetFillAmount() == 1.0f;
}

void VehiclePark::OnTriggerStay(Collider& other) {
    if (other.CompareTag("car1") && !complete1 && Fill()) {
        complete1 = true;
        Fun(other.GetGameObject());
        if (RadarScript* radar = RadarScript::instance.Get()) radar->ChangeTrackedObjects();
        SetShown(SecondCar, true);
        FollowSecondCar(SecondCar);
        if (VehicleManagerScript* manager = VehicleManagerScript::instance.Get()) manager->ShowText();
        // The tagged collider sits two levels below the car's root.
        Transform* parent = other.GetTransform().Parent();
        if (Transform* root = parent ? parent->Parent() : nullptr) {
            if (auto* drive = root->GetGameObject().GetComponent<VehicleController>()) drive->SetEnabled(false);
            if (auto* body = root->GetGameObject().GetComponent<Rigidbody>()) body->SetKinematic(true);
        }
        if (ObjectivePanelScript* panel = ObjectivePanelScript::instance.Get()) panel->ShowObjectiveTextSecond(0);
    }
    if (other.CompareTag("car2") && !complete2 && Fill()) {
        complete2 = true;
        Fun(other.GetGameObject());
        if (!GamePlayScript::GameComplete && GamePlayScript::instance) GamePlayScript::instance->ShowGameComplete();
    }
}

void VehiclePark::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("car1") && !other.CompareTag("car2")) return;
    if (Image* bar = filler.Get()) bar->SetFillAmount(bar->GetFillAmount() - kLeavePenalty);
}

void VehiclePark::Fun(GameObject& car) {
    car.tag = "Untagged";
    if (Image* bar = filler.Get()) bar->SetFillAmount(0.0f);
    // Takes effect after this physics step, so the rest of the stay step still runs.
    Engine::Current().Destroy(GetGameObject());
}

GB_REGISTER(VehiclePark)
    .Field(GB_MEMBER(filler))
    .Field(GB_MEMBER(SecondCar));

}  // namespace gb
