/*
 * Unparents sand effects as they leave the trigger, so later machine movement cannot carry them.
 */
#include "game/missions/SandParticlesCheck.hpp"

#include "engine/physics/Collider.hpp"

namespace gb {

void SandParticlesCheck::OnTriggerExit(Collider& other) {
    if (other.CompareTag("sandparticles")) other.GetTransform().SetParent(nullptr, true);
}

GB_REGISTER(SandParticlesCheck);

}  // namespace gb
