#pragma once

#include "game/machines/ParkProgress.hpp"

namespace gb {

/// A transport truck that completes the level once it has been held on a park marker: when the
/// park bar is full the truck is frozen where it stands, the marker is hidden and the level is
/// won. The component stays enabled afterwards.
class TransporterTuckScript final : public ParkProgress {
public:
    /// Park bar change, bar per second.
    static constexpr float kRate = 0.25f;

protected:
    float Rate() const override { return kRate; }
    void OnBarFull(Collider& marker) override;
};

}  // namespace gb
