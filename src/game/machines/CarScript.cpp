#include "game/machines/CarScript.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"
#include "game/missions/RadarScript.hpp"

namespace gb {

void CarScript::Start() {
    ParkProgress::Start();
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->HideAllControls();
}

void CarScript::OnTriggerStay(Collider& other) {
    // Leaving the meeting point does not clear the flag (only "park" markers do), so the bar
    // keeps filling after the car drives out of it.
    if (other.CompareTag("meetPoint")) {
        ispark = true;
        if (filler && filler->GetFillAmount() == 1.0f) MeetingReached(other);
    }
    ParkProgress::OnTriggerStay(other);
}

void CarScript::MeetingReached(Collider& marker) {
    Freeze();
    marker.GetGameObject().SetActive(false);
    ispark = false;
    filler->SetFillAmount(0.0f);
    SetShown(WorkerData, true);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) SetShown(hub->CarControls, false);
    if (RadarScript* radar = RadarScript::instance.Get()) radar->ChangeTrackedObjects();
    SetShown(FinalPosition, true);
}

void CarScript::OnBarFull(Collider& marker) {
    Freeze();
    marker.GetGameObject().SetActive(false);
    SetEnabled(false);
    filler->SetFillAmount(0.0f);
    SetShown(WorkerData, true);
    // The worker scene may already have won the level; it is not paid twice.
    if (GamePlayScript::GameComplete) return;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

GB_REGISTER(CarScript).Field(GB_MEMBER(WorkerData)).Field(GB_MEMBER(FinalPosition));

}  // namespace gb
