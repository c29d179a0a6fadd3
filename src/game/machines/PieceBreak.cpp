/*
 * Carries out the visible and physical side of breaking a piece off, shared by the machines that
 * cut or hit. BreakPiece uses SpawnEffect for its effect and schedules both removals with delays,
 * so neither needs a later call.
 */
#include "game/machines/PieceBreak.hpp"

#include "engine/services/Haptics.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/missions/BreakableStructure.hpp"
#include "game/missions/Collapse.hpp"

namespace gb {

GameObject* SpawnEffect(const Ref<GameObject>& effect, const Vec3& position, float seconds) {
    GameObject* source = effect.Get();
    if (!source) return nullptr;
    Engine& engine = Engine::Current();
    GameObject* copy = engine.Instantiate(*source, position, Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!copy) return nullptr;
    copy->SetActive(true);
    // Removal is only scheduled, so the caller can still use the returned copy until the delay
    // runs out.
    engine.Destroy(*copy, seconds);
    return copy;
}

float BreakPiece(GameObject& piece, BreakableStructure* structure, GameObject& attacker, const Ref<GameObject>& effect,
                 float effectSeconds, float removeSeconds) {
    // The tag is already gone (the caller drops it on contact), so loosening only frees the body.
    LoosenPiece(piece);
    if (structure) structure->UpdateHealth(&attacker);
    SpawnEffect(effect, piece.GetTransform().Position(), effectSeconds);
    const float size = structure ? structure->size : 1.0f;
    // Detached before scaling, so the local scale is no longer multiplied by a parent's: size 2
    // gives a scale of 2 on each axis.
    piece.GetTransform().SetParent(nullptr);
    piece.GetTransform().SetLocalScale(Vec3(size));
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->DoShake();
    Haptics::MediumImpact();
    Engine::Current().Destroy(piece, removeSeconds);
    return size;
}

}  // namespace gb
