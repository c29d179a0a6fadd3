#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// The level roster: which machines each level is played with. It lives in the front end,
/// survives scene loads, and tells the garage which machine to show for the chosen level. The
/// first one created survives; copies placed by later loads of its scene remove themselves.
class ProController final : public Behaviour {
public:
    /// Machine type of the roster; the value is the machine index of the garage and of the
    /// stored ownership key "Vehicle" + n + "Status".
    enum class VehicleType : int {
        Truck = 0,
        Crane = 1,
        Roller = 2,
        ConcreateMachine = 3,
        HukCrane = 4,
        ForkLifter = 5,
        TransportTruck = 6,
        Beuer = 7,
        OilTanker = 8,
    };

    /// One roster entry: a label and the machine types of the level (may be empty).
    struct LevelType {
        std::string name;
        std::vector<VehicleType> vehicleTypes;
        bool operator==(const LevelType&) const = default;
    };

    /// Entry n - 1 belongs to level n.
    std::vector<LevelType> levelType;

    /// The registered roster; the first one created keeps the role, and later copies remove
    /// themselves.
    static Ref<ProController> Instance;
    /// Machine index the garage shows for the chosen level.
    static int PreviousNum;
    /// Machine index of the garage's second level arrow; always equal to PreviousNum.
    static int nextNum;

    void Awake() override;

    /// Publishes the first machine type of level `levelNum` (1-based) in PreviousNum and
    /// nextNum; a level without machine types changes nothing.
    void GetVehiclesNum(int levelNum);
};

GB_ENUM(ProController::VehicleType, {"Truck", ProController::VehicleType::Truck},
        {"Crane", ProController::VehicleType::Crane}, {"Roller", ProController::VehicleType::Roller},
        {"ConcreateMachine", ProController::VehicleType::ConcreateMachine},
        {"HukCrane", ProController::VehicleType::HukCrane},
        {"ForkLifter", ProController::VehicleType::ForkLifter},
        {"TransportTruck", ProController::VehicleType::TransportTruck},
        {"Beuer", ProController::VehicleType::Beuer}, {"OilTanker", ProController::VehicleType::OilTanker});

/// A roster entry in a content file: {"name": "Level 3", "vehicleTypes": ["TransportTruck"]}.
template <>
struct FieldTraits<ProController::LevelType> {
    static std::string Name() { return "level roster entry"; }
    static bool Read(const Json& j, ProController::LevelType& v, LoadContext& ctx, std::string& err) {
        if (!j.is_object()) return err = "expected an object, found " + detail::JsonTypeName(j), false;
        ProController::LevelType out;
        for (const auto& [key, value] : j.items()) {
            if (key == "name") {
                if (!FieldTraits<std::string>::Read(value, out.name, ctx, err)) return err = "/name: " + err, false;
            } else if (key == "vehicleTypes") {
                if (!FieldTraits<std::vector<ProController::VehicleType>>::Read(value, out.vehicleTypes, ctx, err)) {
                    return err = "/vehicleTypes" + (err.starts_with("/") ? err : ": " + err), false;
                }
            } else {
                return err = "unknown key \"" + key + "\" (expected \"name\" or \"vehicleTypes\")", false;
            }
        }
        v = std::move(out);
        return true;
    }
    static Json Write(const ProController::LevelType& v) {
        return Json{{"name", v.name}, {"vehicleTypes", FieldTraits<std::vector<ProController::VehicleType>>::Write(v.vehicleTypes)}};
    }
    static void Remap(ProController::LevelType&, const CopyMap&) {}
};

}  // namespace gb
