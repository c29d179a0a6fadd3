#pragma once

#include "game/machines/ParkProgress.hpp"

namespace gb {

/// The digger: slider 8 pitches the boom `truckBackSide` and slider 9 the stick `TruckGate`,
/// each at 40 degrees per second within its limits. Held in a parking bay (tagged "park") it
/// fills the hub's park bar at 0.1 per second and drains it elsewhere; on a frame in the bay
/// with the bar exactly full it is put on the bay and frozen, and the bay is put away. Driving
/// into the finish area ("diggerComplete") completes the level once.
class DiggerScript final : public ParkProgress {
public:
    /// The live digger, set at start.
    static Ref<DiggerScript> instance;

    Ref<GameObject> truckBackSide;  ///< the boom, pitched about its local x axis (slider 8)
    Ref<GameObject> TruckGate;      ///< the stick, pitched about its local x axis (slider 9)
    float min = 20.0f;              ///< stick pitch limit, degrees
    float max = 85.0f;              ///< stick pitch limit, degrees
    float boommin = -60.0f;         ///< boom pitch limit, degrees
    float boommax = -12.0f;         ///< boom pitch limit, degrees

    /// Boom and stick speed, degrees per second.
    static constexpr float kPartRate = 40.0f;
    /// Park bar change, bar per second.
    static constexpr float kRate = 0.1f;

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;

    /// The finish area has completed the level.
    bool IsDiggerComplete() const { return isdiggerComplete; }

protected:
    float Rate() const override { return kRate; }
    void OnBarFull(Collider& marker) override;

private:
    bool isdiggerComplete = false;
};

}  // namespace gb
