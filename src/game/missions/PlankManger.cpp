#include "game/missions/PlankManger.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/ui/Image.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SoundManager.hpp"
#include "game/machines/CraneControls.hpp"
#include "game/machines/Move.hpp"

namespace gb {

void PlankManger::Start() {
    ondrop = false;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        fillerImage = hub->Stonefiller;
        truckfiller = hub->filler;
    }
    pointsLength = allPositions ? static_cast<int>(allPositions->GetTransform().ChildCount()) : 0;
}

void PlankManger::Update() {
    if (Image* bar = truckfiller.Get()) bar->SetFillAmount(bar->GetFillAmount() + (ispark ? kRate : -kRate) * Time::DeltaTime());
}

void PlankManger::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("drop") || ondrop) return;
    // Never cleared: the bar keeps filling after the truck leaves the marker.
    ispark = true;
    Image* bar = truckfiller.Get();
    if (!bar || bar->GetFillAmount() != 1.0f) return;
    GameObject& marker = other.GetGameObject();
    marker.SetActive(false);
    ondrop = true;
    bar->SetFillAmount(0.0f);
    bar->GetGameObject().SetActive(false);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        ShowGroup(hub->FadePanel, true);
        ShowGroup(hub->Controls, false);
    }
    StartSequence(ParkVehicle(&marker));
}

Sequence PlankManger::ParkVehicle(Ref<GameObject> marker) {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) ShowGroup(hub->CarCam, false);
    Transform& truck = GetTransform();
    if (marker) {
        const Transform& spot = marker->GetTransform();
        const Vec3 at = spot.Position();
        truck.SetPositionAndRotation(Vec3(at.x, truck.Position().y, at.z), spot.Rotation());
    }
    if (auto* body = GetComponent<Rigidbody>()) body->SetKinematic(true);
    co_await Wait(kParkSeconds);
    ShowGroup(SecondCam, true);
    // The planks stay where they are in the world, off the truck but with the truck's own parent
    // (the site), so they go with their site when that is built again.
    if (allPlanks) allPlanks->GetTransform().SetParent(GetTransform().Parent(), true);
    StartSequence(PlacePlank());
}

Sequence PlankManger::PlacePlank() {
    for (int i = 0; i < pointsLength; ++i) {
        co_await Wait(time);
        Transform* planks = allPlanks ? &allPlanks->GetTransform() : nullptr;
        Transform* slots = allPositions ? &allPositions->GetTransform() : nullptr;
        if (!planks || !slots) break;
        const int slotCount = static_cast<int>(slots->ChildCount());
        const int plankIndex = static_cast<int>(planks->ChildCount()) - i - 1;
        // More planks asked for (AddPoints) than there are slots or planks: the extra ones have
        // nowhere to go and are skipped.
        if (i < slotCount && plankIndex >= 0) {
            if (auto* mover = planks->GetChild(plankIndex)->GetGameObject().GetComponent<Move>()) {
                mover->DummyTarget = TargetRotation;
                mover->currentObject = &slots->GetChild(i)->GetGameObject();
                mover->SetEnabled(true);
            }
        }
        if (Image* bar = fillerImage.Get(); bar && slotCount > 0) bar->SetFillAmount(static_cast<float>(i) / static_cast<float>(slotCount));
        Invoke("playSoundPlacing", kSoundDelay);
    }
    Invoke("ShowLevelComplete", kCompleteDelay);
}

void PlankManger::AddPoints(int currentpoint) {
    // The count stops at the ends of its range: the planks past the slots are skipped anyway.
    pointsLength = static_cast<int>(std::clamp<int64_t>(int64_t{pointsLength} + currentpoint, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
}

void PlankManger::playSoundPlacing() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->Connect);
}

void PlankManger::ShowLevelComplete() {
    ShowGroup(upperObject, true);
    // Unloading that ends after the countdown has run out does not win the level.
    if (GamePlayScript::GameComplete) return;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

GB_REGISTER(PlankManger)
    .Field("allPlanks", &PlankManger::allPlanks)
    .Field("allPositions", &PlankManger::allPositions)
    .Field("TargetRotation", &PlankManger::TargetRotation)
    .Field("upperObject", &PlankManger::upperObject)
    .Field("time", &PlankManger::time)
    .Field("SecondCam", &PlankManger::SecondCam)
    .Method("AddPoints", &PlankManger::AddPoints)
    .Method("playSoundPlacing", &PlankManger::playSoundPlacing)
    .Method("ShowLevelComplete", &PlankManger::ShowLevelComplete);

}  // namespace gb
