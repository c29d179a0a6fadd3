/*
 * Moves the hub's bar up or down according to one flag, ispark, which the trigger callbacks keep.
 * Update alone changes the bar; the stay callback only tests it, so a bar filled in Update is
 * acted on at the next stay callback. Without a hub or bar, parking has no effect.
 */
#include "game/machines/ParkProgress.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void ParkProgress::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->filler;
}

void ParkProgress::Update() {
    Image* bar = filler.Get();
    if (!bar) return;
    // Every park member writes the same bar each frame; two in one frame add up.
    bar->SetFillAmount(bar->GetFillAmount() + (ispark ? Rate() : -Rate()) * Time::DeltaTime());
}

void ParkProgress::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("park")) return;
    ispark = true;
    Image* bar = filler.Get();
    // Needs a fill amount of exactly 1.
    if (bar && bar->GetFillAmount() == 1.0f) OnBarFull(other);
}

void ParkProgress::OnTriggerExit(Collider& other) {
    if (other.CompareTag("park")) ispark = false;
}

void ParkProgress::Freeze() {
    if (auto* body = GetComponent<Rigidbody>()) body->SetKinematic(true);
}

void ParkProgress::SnapOnto(Collider& marker) {
    const Transform& spot = marker.GetTransform();
    GetTransform().SetPositionAndRotation(spot.Position(), spot.Rotation());
    Freeze();
    marker.GetGameObject().SetActive(false);
}

}  // namespace gb
