/*
 * Hides the see-through marker when the player arrives and advances the hammer's static count at
 * each collapse, ending the level at the third.
 */
#include "game/missions/DestroyTemple.hpp"

#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/HammerAnim.hpp"

namespace gb {

void DestroyTemple::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player") && TransparentObj) TransparentObj->SetActive(false);
}

void DestroyTemple::CountCollapse() {
    HammerAnim::DestroyCount += 1;
    if (HammerAnim* hammer = HammerAnim::instance.Get()) hammer->UpdateCount();
    // An exact match: a fourth collapse raises the count to 4 and does not end the level again.
    if (HammerAnim::DestroyCount == kTemplesToComplete) {
        if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
    }
    // Done for each collapse, whether or not it completed the level.
    if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
}

GB_REGISTER(DestroyTemple)
    .Base<BreakableStructure>()
    .Field(GB_MEMBER(TransparentObj));

}  // namespace gb
