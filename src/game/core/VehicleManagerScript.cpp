/*
 * Counts finished vehicles in a two-step objective. The first ShowText call reveals a parking
 * position and prompts for another vehicle; the second asks the hub to end the level. Start only
 * publishes the live instance.
 */
#include "game/core/VehicleManagerScript.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

Ref<VehicleManagerScript> VehicleManagerScript::instance;
GB_STATIC_RESET([] { VehicleManagerScript::instance = nullptr; });

void VehicleManagerScript::Start() { instance = this; }

void VehicleManagerScript::ShowText() {
    // Tests the count before the increment, so only the first call, going from 0 to 1, shows the
    // position.
    if (materialCount++ == 0 && !ParkingPositions.empty() && ParkingPositions[0]) ParkingPositions[0]->SetActive(true);
    // Sees the count after the increment: 1 leads to the prompt, 2 to the ending.
    if (materialCount == 2) {
        Debug::Log("Completed...");
        if (GamePlayScript::instance) GamePlayScript::instance->ShowGameComplete();
    } else {
        StartSequence(PromptRoutine());
    }
}

Sequence VehicleManagerScript::PromptRoutine() {
    if (objText) objText->SetText("Load another vehicle");
    co_await Wait(2.0f);
    if (objText) objText->SetText("");
}

GB_REGISTER(VehicleManagerScript)
    .Field(GB_MEMBER(ParkingPositions))
    .Field(GB_MEMBER(objText))
    .Method(GB_MEMBER(ShowText));

}  // namespace gb
