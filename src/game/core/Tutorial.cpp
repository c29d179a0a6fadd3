/*
 * Shows the hub's hand object on the first trigger entry and hides it through a delayed call.
 */
#include "game/core/Tutorial.hpp"

#include "game/core/GamePlayScript.hpp"

namespace gb {

void Tutorial::OnTriggerEnter(Collider& /*other*/) {
    if (isactive) return;
    // Never cleared, so later entries do nothing, even if no hub was there to show the hand.
    isactive = true;
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && hub->pendulamCraneHand) {
        hub->pendulamCraneHand->SetActive(true);
    }
    // The string has to match the method name registered below.
    Invoke("hidehand", 2.0f);
}

void Tutorial::hidehand() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && hub->pendulamCraneHand) {
        hub->pendulamCraneHand->SetActive(false);
    }
}

GB_REGISTER(Tutorial).Method(GB_MEMBER(hidehand));

}  // namespace gb
