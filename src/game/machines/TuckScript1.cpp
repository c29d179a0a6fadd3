/*
 * Lets the sliders move the bed while the inherited park bar is tracked, and stops the truck and
 * wins once that bar is full.
 */
#include "game/machines/TuckScript1.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void TuckScript1::Start() {
    ParkProgress::Start();
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        // Hiding comes first, so the truck controls end up shown whatever this call turned off.
        hub->HideAllControls();
        if (hub->TruckControls) hub->TruckControls->SetActive(true);
    }
}

void TuckScript1::Update() {
    ParkProgress::Update();
    FollowSliders();
}

void TuckScript1::OnBarFull(Collider& marker) {
    Freeze();
    marker.GetGameObject().SetActive(false);
    // Ends the Update calls, so the bed stops following the sliders.
    SetEnabled(false);
    filler->SetFillAmount(0.0f);
    StopDriving();
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && !GamePlayScript::GameComplete) hub->ShowGameComplete();
}

GB_REGISTER(TuckScript1).Base<DumpTruckBed>();

}  // namespace gb
