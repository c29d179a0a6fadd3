/*
 * Decides which of a slot's two children stands in the level. Start and the watched-video event
 * both lead to ActiveVehiclenew, which turns the slot's type into a machine index and hands it to
 * checkStatus, where the stored status is combined with the garage's static pick. Choosing only
 * switches a child on, so a repeated choice has to hide both children first, as ActiveNextVehicle
 * does.
 */
#include "game/frontend/ProSelectionFinalizer.hpp"

#include <string>

#include "engine/services/PlayerPrefs.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/frontend/MinimapTarget.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"

namespace gb {

GB_REGISTER(ProSelectionFinalizer)
    .Field(GB_MEMBER(vehicleType))
    .Field(GB_MEMBER(isVehicle))
    .Field(GB_MEMBER(Vehicle))
    .Method(GB_MEMBER(ActiveVehiclenew))
    .Method(GB_MEMBER(checkStatus))
    .Method(GB_MEMBER(ActiveNextVehicle));

namespace {

GameObject* Child(const Component& slot, size_t index) {
    Transform* t = slot.GetTransform().GetChild(index);
    return t ? &t->GetGameObject() : nullptr;
}

}  // namespace

// The two numberings differ, so the enum value cannot serve as the index: ForkLiffter is 2 in the
// enum but maps to 5. A value outside the enum falls through to -1.
int ProSelectionFinalizer::MachineIndex(VehicleType1 type) {
    switch (type) {
        case VehicleType1::Truck: return 0;
        case VehicleType1::Crane: return 1;
        case VehicleType1::ForkLiffter: return 5;
        case VehicleType1::TransPortTruck: return 6;
        case VehicleType1::RoadRoller: return 2;
        case VehicleType1::SandThrower: return 7;
        case VehicleType1::ConcreteMahine: return 3;
        case VehicleType1::Hukcrane: return 4;
        case VehicleType1::Beauer: return 7;
        case VehicleType1::OilTanker: return 8;
        case VehicleType1::Digger:
        case VehicleType1::DumpTruck:
        case VehicleType1::AutoCrane:
        case VehicleType1::Pourcrane: return -1;
    }
    return -1;
}

void ProSelectionFinalizer::OnEnable() {
    GamePlayScript::OnProWatchVideoVehicle.Subscribe(*this, [this] { ActiveNextVehicle(); });
}

void ProSelectionFinalizer::OnDisable() { GamePlayScript::OnProWatchVideoVehicle.Unsubscribe(*this); }

void ProSelectionFinalizer::Start() { ActiveVehiclenew(); }

void ProSelectionFinalizer::ActiveVehiclenew() {
    const int index = MachineIndex(vehicleType);
    if (index < 0) {
        // Only the reference is recorded; the child's active state and the minimap are left as
        // they are.
        Vehicle = Child(*this, 0);
        return;
    }
    checkStatus(index);
}

void ProSelectionFinalizer::checkStatus(int num) {
    // Both conditions must hold: a stored status of 1 with a regular pick still gives child 0.
    const bool pro = PlayerPrefs::GetInt(StoredKeys::VehicleStatus(num), 0) == 1 &&
                     VehicleSelectionScript::isProVehicle;
    GameObject* chosen = Child(*this, pro ? 1 : 0);
    Vehicle = chosen;
    if (chosen) chosen->SetActive(true);
    if (isVehicle) {
        MinimapTarget::Clear();
        if (VehicleController* driven = VehicleController::FindDriven()) MinimapTarget::Follow(&driven->GetGameObject());
    }
}

void ProSelectionFinalizer::ActiveNextVehicle() {
    // A slot without a pro version has nothing to choose again: its machine stays shown and the
    // minimap keeps following it.
    if (MachineIndex(vehicleType) < 0) return;
    // checkStatus does not hide the child it passes over, so without this loop both models could
    // show at once.
    for (size_t i = 0; i < 2; ++i) {
        if (GameObject* child = Child(*this, i)) child->SetActive(false);
    }
    MinimapTarget::Clear();
    ActiveVehiclenew();
}

}  // namespace gb
