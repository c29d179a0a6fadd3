#include "game/machines/VehicleTrigger.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

GB_REGISTER(VehicleTrigger);

void VehicleTrigger::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->filler;
}

void VehicleTrigger::Update() {
    Image* bar = filler.Get();
    if (!bar) return;
    bar->SetFillAmount(bar->FillAmount() + (ispark ? kRate : -kRate) * Time::DeltaTime());
}

void VehicleTrigger::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("park")) return;
    ispark = true;
    Image* bar = filler.Get();
    if (!bar || bar->FillAmount() != 1.0f) return;
    // A level that has already ended (the countdown ran out) is not won afterwards by parking.
    if (GamePlayScript::GameComplete) return;
    Debug::Log("Here");
    if (auto* body = GetComponent<Rigidbody>()) body->SetKinematic(true);
    other.GetGameObject().SetActive(false);
    SetEnabled(false);
    bar->SetFillAmount(0.0f);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

void VehicleTrigger::OnTriggerExit(Collider& other) {
    if (other.CompareTag("park")) ispark = false;
}

}  // namespace gb
