#pragma once

#include "game/machines/ParkProgress.hpp"

namespace gb {

/// What the dump trucks share: the tipping bed on slider 1 and the tailgate on slider 2, each
/// moved at 50 degrees per second beyond a ±0.4 dead zone, and the park-member steps. The bed's
/// pitch is read and written in world space (keeping its world yaw and roll), the tailgate's
/// locally; a negative bed pitch raises the bed.
class DumpTruckBed : public ParkProgress {
public:
    Ref<GameObject> truckBackSide;  ///< the tipping bed
    Ref<GameObject> TruckGate;      ///< the tailgate
    float min = -90.0f;             ///< tailgate pitch limit, degrees
    float max = 0.0f;               ///< tailgate pitch limit, degrees

    /// Bed and tailgate speed, degrees per second.
    static constexpr float kRate = 50.0f;
    /// Slider dead zone.
    static constexpr float kDeadZone = 0.4f;

protected:
    /// The bed's lowest pitch (fully raised), degrees.
    virtual float BedLimit() const = 0;
    /// Moves the bed by `bedDegrees` and the tailgate by `gateDegrees`, each clamped.
    void MoveParts(float bedDegrees, float gateDegrees);
    /// Bed and tailgate from sliders 1 and 2.
    void FollowSliders();
    /// Stops the driving controller on this truck taking input.
    void StopDriving();
};

}  // namespace gb
