#include "game/missions/NeedleScript.hpp"

#include "engine/media/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"

namespace gb {

void NeedleScript::Start() {
    isActive = false;
    // The needle starts still and harmless whatever the scene left enabled.
    if (needleAnim) needleAnim->SetEnabled(false);
    if (NeedleTrigger) NeedleTrigger->SetEnabled(false);
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub || !hub->DrillBtn) return;
    hub->DrillBtn->SetActive(true);
    // The drill arrives with the level, after the hub's buttons were built, so it binds itself.
    BindHubButton(hub->DrillBtn, *this, &NeedleScript::ActiveNeedle);
}

void NeedleScript::ActiveNeedle() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        if (hub->DrillBtn) {
            if (auto* attention = hub->DrillBtn->GetComponent<Animator>()) attention->SetEnabled(false);
        }
        if (hub->DrillGlow) hub->DrillGlow->SetActive(false);
    }
    isActive = !isActive;
    if (needleAnim) needleAnim->SetEnabled(isActive);
    if (NeedleTrigger) NeedleTrigger->SetEnabled(isActive);
    SetDrillSound(isActive);
}

GB_REGISTER(NeedleScript)
    .Field(GB_MEMBER(needleAnim))
    .Field(GB_MEMBER(NeedleTrigger))
    .Method(GB_MEMBER(ActiveNeedle));

}  // namespace gb
