#include "game/frontend/VehicleSelectionScript.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

bool VehicleSelectionScript::isProVehicle = false;
GB_STATIC_RESET([] { VehicleSelectionScript::isProVehicle = false; });

GB_REGISTER(VehicleSelectionScript).Field(GB_MEMBER(isProVehicle));

}  // namespace gb
