/*
 * Switches one object on and off from the trigger contacts between the spout and the bar slots.
 */
#include "game/missions/ConcretePour.hpp"

#include "engine/physics/Collider.hpp"

namespace gb {

void ConcretePour::OnTriggerStay(Collider& other) {
    // Tested on every stay contact, so a slot activated under a waiting spout is noticed too.
    if (other.CompareTag("barPos") && other.GetGameObject().IsActiveInHierarchy() && objectEnable) objectEnable->SetActive(true);
}

void ConcretePour::OnTriggerExit(Collider& other) {
    if (other.CompareTag("barPos") && objectEnable) objectEnable->SetActive(false);
}

GB_REGISTER(ConcretePour).Field(GB_MEMBER(objectEnable));

}  // namespace gb
