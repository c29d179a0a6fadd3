/*
 * Turns a garage index into an integer stored in PlayerPrefs under a numbered key.
 * SetVehicleStatus only picks a setter; the setter fixes the key number and passes it to
 * WriteMarker, which builds the key and stores the value. The setters can also be called directly,
 * with the same result.
 */
#include "game/core/PrefsManger.hpp"

#include <string>

#include "engine/services/PlayerPrefs.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {

namespace {

// Takes the number inside the key, not the garage index: index 8 goes through
// SetPourCraneProStatus, arrives here as 12 and is stored under "Vehicle12Pro". The value is
// written as given, without a range check.
void WriteMarker(int markerNumber, int value) {
    PlayerPrefs::SetInt(StoredKeys::VehiclePro(markerNumber), value);
}

}  // namespace

void PrefsManger::SetVehicleStatus(int currentVehicle, int value) {
    // Indices 0 to 5 write marker index + 1, but from 6 on no single offset fits, so the key
    // number cannot be computed from the index.
    switch (currentVehicle) {
        case 0: SetCraneProStatus(value); break;
        case 1: SetBlowerTrucckStatus(value); break;
        case 2: SetDumpTruckGandaProStatus(value); break;
        case 3: SetRollerProStatus(value); break;
        case 4: SetConcreateMachineProStatus(value); break;
        case 5: SetSandThrowerProStatus(value); break;
        case 6: SetNoseCraneProStatus(value); break;
        case 7: SetCutterProStatus(value); break;
        case 8: SetPourCraneProStatus(value); break;
        case 9: SetBladeBlowerProStatus(value); break;
        case 10: SetHukCraneProStatus(value); break;
        case 11: SetForkLifterProStatus(value); break;
        case 12: SetTransportTruckProStatus(value); break;
        default: break;
    }
}

// These numbers end up in stored key names: changing one makes its setter write another entry and
// leaves the old entry in the store.
void PrefsManger::SetCraneProStatus(int value) { WriteMarker(1, value); }
void PrefsManger::SetBlowerTrucckStatus(int value) { WriteMarker(2, value); }
void PrefsManger::SetDumpTruckGandaProStatus(int value) { WriteMarker(3, value); }
void PrefsManger::SetRollerProStatus(int value) { WriteMarker(4, value); }
void PrefsManger::SetConcreateMachineProStatus(int value) { WriteMarker(5, value); }
void PrefsManger::SetSandThrowerProStatus(int value) { WriteMarker(6, value); }
void PrefsManger::SetNoseCraneProStatus(int value) { WriteMarker(8, value); }
void PrefsManger::SetCutterProStatus(int value) { WriteMarker(9, value); }
void PrefsManger::SetPourCraneProStatus(int value) { WriteMarker(12, value); }
void PrefsManger::SetBladeBlowerProStatus(int value) { WriteMarker(14, value); }
void PrefsManger::SetHukCraneProStatus(int value) { WriteMarker(11, value); }
void PrefsManger::SetForkLifterProStatus(int value) { WriteMarker(7, value); }
void PrefsManger::SetTransportTruckProStatus(int value) { WriteMarker(13, value); }

GB_REGISTER(PrefsManger);

}  // namespace gb
