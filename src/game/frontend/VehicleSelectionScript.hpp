#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The garage of the level selection scene. For now it carries only the player's last pick,
/// which the machine slots of the gameplay scene read.
class VehicleSelectionScript final : public Behaviour {
public:
    /// True when the player picked the pro version of the machine in the garage; it keeps the
    /// last pick across scene loads.
    static bool isProVehicle;
};

}  // namespace gb
