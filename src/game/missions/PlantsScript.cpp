/*
 * Counts a plant on its first bucket contact; `cleared` is set before the hub call, so a repeated
 * contact returns early.
 */
#include "game/missions/PlantsScript.hpp"

#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void PlantsScript::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("bucket") || cleared) return;
    cleared = true;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->PlantsFun();
    Engine::Current().Destroy(GetGameObject());
}

GB_REGISTER(PlantsScript);

}  // namespace gb
