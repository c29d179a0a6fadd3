#pragma once

#include "game/machines/ParkProgress.hpp"

namespace gb {

/// A vehicle that completes the level once it has been held on a park marker: when the park
/// bar is full it freezes, hides the marker, disables itself, empties the bar and wins the level.
class VehicleTrigger final : public ParkProgress {
public:
    /// Park bar change, bar per second.
    static constexpr float kRate = 0.2f;

protected:
    float Rate() const override { return kRate; }
    void OnBarFull(Collider& marker) override;
};

}  // namespace gb
