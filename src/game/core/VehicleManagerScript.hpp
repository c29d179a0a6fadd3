#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Text;

/// Counts the vehicles of a two-vehicle objective: the first shows the parking position of the
/// second, the second ends the level.
class VehicleManagerScript final : public Behaviour {
public:
    /// The live manager, set when it first runs.
    static Ref<VehicleManagerScript> instance;

    /// Parking positions; only entry 0 is used.
    std::vector<Ref<GameObject>> ParkingPositions;
    Ref<Text> objText;

    void Start() override;

    /// One vehicle is done.
    void ShowText();

    /// Vehicles done so far.
    int MaterialCount() const { return materialCount; }

private:
    Sequence PromptRoutine();
    int materialCount = 0;
};

}  // namespace gb
