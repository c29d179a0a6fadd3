#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A machine slot of a level: child 0 holds the regular model, child 1 the pro model. When the
/// level starts it shows the pro model if the player owns the pro version of the machine and
/// picked it in the garage, else the regular one, and points the minimap at the vehicle being
/// driven. A machine unlocked by a video during play makes every slot with a pro version choose
/// again.
class ProSelectionFinalizer final : public Behaviour {
public:
    /// The slot's machine type. The value is the slot's own numbering, not the machine index.
    enum class VehicleType1 : int {
        Truck = 0,
        Crane = 1,
        ForkLiffter = 2,
        Digger = 3,
        DumpTruck = 4,
        TransPortTruck = 5,
        RoadRoller = 6,
        SandThrower = 7,
        ConcreteMahine = 8,
        AutoCrane = 9,
        Hukcrane = 10,
        Pourcrane = 11,
        Beauer = 12,
        OilTanker = 13,
    };

    VehicleType1 vehicleType = VehicleType1::Truck;
    /// A drivable vehicle that the minimap follows.
    bool isVehicle = true;
    /// The child chosen last (child 0 for slots without a pro version).
    Ref<GameObject> Vehicle;

    /// The machine index whose ownership decides the model, or -1 for a slot without a pro
    /// version.
    static int MachineIndex(VehicleType1 type);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    /// Chooses the model of the slot's machine type.
    void ActiveVehiclenew();
    /// Shows child 1 when the pro version of machine `num` is owned and was picked, else child 0.
    void checkStatus(int num);
    /// After a video unlock: hides both models and chooses again. A slot without a pro version
    /// keeps its machine shown.
    void ActiveNextVehicle();
};

GB_ENUM(ProSelectionFinalizer::VehicleType1, {"Truck", ProSelectionFinalizer::VehicleType1::Truck},
        {"Crane", ProSelectionFinalizer::VehicleType1::Crane},
        {"ForkLiffter", ProSelectionFinalizer::VehicleType1::ForkLiffter},
        {"Digger", ProSelectionFinalizer::VehicleType1::Digger},
        {"DumpTruck", ProSelectionFinalizer::VehicleType1::DumpTruck},
        {"TransPortTruck", ProSelectionFinalizer::VehicleType1::TransPortTruck},
        {"RoadRoller", ProSelectionFinalizer::VehicleType1::RoadRoller},
        {"SandThrower", ProSelectionFinalizer::VehicleType1::SandThrower},
        {"ConcreteMahine", ProSelectionFinalizer::VehicleType1::ConcreteMahine},
        {"AutoCrane", ProSelectionFinalizer::VehicleType1::AutoCrane},
        {"Hukcrane", ProSelectionFinalizer::VehicleType1::Hukcrane},
        {"Pourcrane", ProSelectionFinalizer::VehicleType1::Pourcrane},
        {"Beauer", ProSelectionFinalizer::VehicleType1::Beauer},
        {"OilTanker", ProSelectionFinalizer::VehicleType1::OilTanker});

}  // namespace gb
