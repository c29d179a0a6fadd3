/*
 * Ends the level when the inherited park bar fills, leaving truck and marker untouched if the
 * level is already over.
 */
#include "game/machines/TransporterTuckScript.hpp"

#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

GB_REGISTER(TransporterTuckScript);

void TransporterTuckScript::OnBarFull(Collider& marker) {
    // Tested before Freeze, so a bar that fills after the end has no side effects.
    if (GamePlayScript::GameComplete) return;
    Freeze();
    marker.GetGameObject().SetActive(false);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

}  // namespace gb
