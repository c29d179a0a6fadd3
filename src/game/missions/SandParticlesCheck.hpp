#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Leaves sand effects in the world: an effect tagged "sandparticles" that leaves this volume
/// is detached from the machine and stays where it is.
class SandParticlesCheck final : public Behaviour {
public:
    void OnTriggerExit(Collider& other) override;
};

}  // namespace gb
