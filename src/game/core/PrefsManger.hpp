#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Writes the per-machine pro markers ("Vehicle1Pro" … "Vehicle14Pro"), one setter per garage
/// index. A scene component whose operations are class-wide; it keeps no state. Nothing in the
/// game reads the markers back.
class PrefsManger final : public Behaviour {
public:
    /// Writes `value` under the pro marker of garage index `currentVehicle` (0 to 12); any other
    /// index writes nothing. The order is not the order of the keys: index 6 writes
    /// "Vehicle8Pro", index 11 "Vehicle7Pro", and no index writes "Vehicle10Pro".
    static void SetVehicleStatus(int currentVehicle, int value);

    static void SetCraneProStatus(int value);             ///< index 0: "Vehicle1Pro"
    static void SetBlowerTrucckStatus(int value);         ///< index 1: "Vehicle2Pro"
    static void SetDumpTruckGandaProStatus(int value);    ///< index 2: "Vehicle3Pro"
    static void SetRollerProStatus(int value);            ///< index 3: "Vehicle4Pro"
    static void SetConcreateMachineProStatus(int value);  ///< index 4: "Vehicle5Pro"
    static void SetSandThrowerProStatus(int value);       ///< index 5: "Vehicle6Pro"
    static void SetNoseCraneProStatus(int value);         ///< index 6: "Vehicle8Pro"
    static void SetCutterProStatus(int value);            ///< index 7: "Vehicle9Pro"
    static void SetPourCraneProStatus(int value);         ///< index 8: "Vehicle12Pro"
    static void SetBladeBlowerProStatus(int value);       ///< index 9: "Vehicle14Pro"
    static void SetHukCraneProStatus(int value);          ///< index 10: "Vehicle11Pro"
    static void SetForkLifterProStatus(int value);        ///< index 11: "Vehicle7Pro"
    static void SetTransportTruckProStatus(int value);    ///< index 12: "Vehicle13Pro"
};

}  // namespace gb
