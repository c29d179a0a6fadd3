#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Water that ends the level as failed as soon as the player's machine enters or touches it.
class waterScript final : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

    /// Makes the water live again after a fall: its box back on and the hub's InWater cleared.
    /// The free mode calls it once it has put the machine back on land.
    void Rearm();

    /// The machine object that fell in last, or nullptr.
    GameObject* LastFallen() const { return lastFallen.Get(); }

    /// Falls into this water since the scene started (the free mode lets the player fall again).
    int falls = 0;

private:
    void PlayerIn(GameObject& machine);

    Ref<GameObject> lastFallen;
};

}  // namespace gb
