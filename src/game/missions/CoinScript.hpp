#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Picks up coins along a route: a coin that meets the machine's volume plays its effect,
/// vanishes at once and is removed a second later. Coins are a reward to look at; they pay
/// nothing.
class CoinScript final : public Behaviour {
public:
    /// Seconds from the pick-up to the coin's removal.
    static constexpr float kRemoveSeconds = 1.0f;

    void OnTriggerEnter(Collider& other) override;

private:
    Sequence ActiveCointAgain(Ref<GameObject> coin);
};

}  // namespace gb
