#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A one-off marker in front of a cutting site: when the player's machine arrives, the cutter
/// button starts its attention animation and glow, and the marker goes.
class CheckPlayer final : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gb
