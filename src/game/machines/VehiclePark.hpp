#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// The parking spot of the two-car objective, on the marker itself. A car whose collider is
/// tagged "car1" fills the bar by a fixed step per physics step; when it is full the car is
/// stopped for good, the spot removed and the second car shown; the driving camera follows it. A "car2" car held to a full
/// bar wins the level. Leaving the spot costs a tenth of the bar at once.
class VehiclePark final : public Behaviour {
public:
    /// Bar added per physics step while a car stays on the spot.
    static constexpr float kStep = 0.005f;
    /// Bar lost at once when a car leaves the spot.
    static constexpr float kLeavePenalty = 0.1f;

    Ref<Image> filler;  ///< the park bar; empty: the hub's, taken at start
    Ref<GameObject> SecondCar;  ///< shown after car 1 has parked

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool FirstParked() const { return complete1; }
    bool SecondParked() const { return complete2; }

private:
    /// Fills the bar by one step; true when it is now full.
    bool Fill();
    void Fun(GameObject& car);

    bool complete1 = false;
    bool complete2 = false;
};

}  // namespace gb
