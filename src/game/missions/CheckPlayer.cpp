/*
 * Answers the player's arrival by switching on the hub's cutter cues, then destroys its own
 * object.
 */
#include "game/missions/CheckPlayer.hpp"

#include "engine/media/Animator.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void CheckPlayer::OnTriggerEnter(Collider& other) {
    // Removal may still be pending when another player collider touches the marker; that contact
    // is ignored.
    if (!other.CompareTag("Player") || GetGameObject().IsDestroyPending()) return;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        if (hub->CutterBtn) {
            if (auto* attention = hub->CutterBtn->GetComponent<Animator>()) attention->SetEnabled(true);
        }
        if (hub->CutterGlow) hub->CutterGlow->SetActive(true);
    }
    // Reached without a hub too, so the marker goes even if no cue could be shown.
    Engine::Current().Destroy(GetGameObject());
}

GB_REGISTER(CheckPlayer);

}  // namespace gb
