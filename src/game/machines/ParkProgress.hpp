#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// The steps every park member shares: a vehicle held on a marker tagged "park" fills the hub's
/// park bar at its rate per second, and drains it anywhere else; while it stays on the marker
/// with the bar exactly full, the member's own OnBarFull steps run (on every such physics step,
/// so a member that must act once guards itself).
class ParkProgress : public Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// In a park marker now.
    bool IsParked() const { return ispark; }

protected:
    /// Park bar change, bar per second.
    virtual float Rate() const = 0;
    /// The member's own steps once the bar is full; `marker` is the park marker's collider.
    virtual void OnBarFull(Collider& marker) = 0;
    /// Sets the kinematic flag of the vehicle's own body, so it keeps its place.
    void Freeze();
    /// Puts the vehicle on the marker's position and rotation, frozen, and puts the marker away.
    void SnapOnto(Collider& marker);

    Ref<Image> filler;
    bool ispark = false;
};

}  // namespace gb
