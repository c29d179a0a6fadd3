#include "game/machines/VehicleTrigger.hpp"

#include "engine/core/Debug.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

GB_REGISTER(VehicleTrigger);

void VehicleTrigger::OnBarFull(Collider& marker) {
    // A level that has already ended (the countdown ran out) is not won afterwards by parking.
    if (GamePlayScript::GameComplete) return;
    Debug::Log("Here");
    Freeze();
    marker.GetGameObject().SetActive(false);
    SetEnabled(false);
    filler->SetFillAmount(0.0f);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

}  // namespace gb
