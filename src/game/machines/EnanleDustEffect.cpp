/*
 * Ties the visibility of one effect object to a tagged collider's contact with this trigger.
 */
#include "game/machines/EnanleDustEffect.hpp"

#include "engine/physics/Collider.hpp"
#include "game/core/SceneHelpers.hpp"

namespace gb {

void EnanleDustEffect::OnTriggerStay(Collider& other) {
    // Stay repeats during contact, so the IsActiveSelf test keeps SetActive to the calls that find
    // the effect hidden.
    if (other.CompareTag("StratEffect") && objectEnable && !objectEnable->IsActiveSelf()) objectEnable->SetActive(true);
}

void EnanleDustEffect::OnTriggerExit(Collider& other) {
    if (other.CompareTag("StratEffect")) SetShown(objectEnable, false);
}

GB_REGISTER(EnanleDustEffect).Field(GB_MEMBER(objectEnable));

}  // namespace gb
