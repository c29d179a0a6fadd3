#include "game/machines/TransporterTuckScript.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

GB_REGISTER(TransporterTuckScript);

void TransporterTuckScript::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->filler;
}

void TransporterTuckScript::Update() {
    Image* bar = filler.Get();
    if (!bar) return;
    // Every park member writes the same bar each frame; two in one frame add up.
    bar->SetFillAmount(bar->FillAmount() + (ispark ? kRate : -kRate) * Time::DeltaTime());
}

void TransporterTuckScript::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("park")) return;
    ispark = true;
    Image* bar = filler.Get();
    if (!bar || bar->FillAmount() != 1.0f || GamePlayScript::GameComplete) return;
    if (auto* body = GetComponent<Rigidbody>()) body->SetKinematic(true);
    other.GetGameObject().SetActive(false);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

void TransporterTuckScript::OnTriggerExit(Collider& other) {
    if (other.CompareTag("park")) ispark = false;
}

}  // namespace gb
