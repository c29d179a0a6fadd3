/*
 * Turns contact with a piece tagged "drop" into one break: the piece is loosened, its building is
 * told, effects and dust play, and the piece is detached, rescaled and given a delayed removal.
 * The building may have to be found through the piece's parent, so that lookup comes before the
 * detach.
 */
#include "game/missions/ItemTriggerPlayer.hpp"

#include "engine/core/Random.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/services/Haptics.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/PieceBreak.hpp"
#include "game/missions/BuildingHealth.hpp"
#include "game/missions/Collapse.hpp"

namespace gb {

void ItemTriggerPlayer::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("drop")) return;
    GameObject& piece = other.GetGameObject();
    Transform* parent = piece.GetTransform().Parent();
    BuildingHealth* building = buildingHealth.Get();
    // The fallback looks at the direct parent only, so a piece nested deeper under its building is
    // ignored unless `buildingHealth` is set.
    if (!building && parent) building = parent->GetGameObject().GetComponent<BuildingHealth>();
    // "drop" also marks the trucks' drop points; only a building's pieces break.
    if (!building) return;

    LoosenPiece(piece);
    building->UpdateHealth(&GetTransform().Root()->GetGameObject());
    if (Transform* first = piece.GetTransform().GetChild(0)) {
        if (auto* effect = first->GetGameObject().GetComponent<ParticleSystem>()) effect->Play();
    }
    const Vec3 at = piece.GetTransform().Position();
    // A failed copy leaves the earlier reference in place.
    if (GameObject* dust = SpawnEffect(DestroyParti, at, kDustSeconds)) ParticelEffect = dust;
    piece.GetTransform().SetParent(nullptr);
    const float s = Random::Range(MinSize, MaxSize);
    // Scaled after the detach: without a parent, the local scale is the world scale, so the
    // building's own scale does not distort the range.
    piece.GetTransform().SetLocalScale(Vec3(s));
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->DoShake();
    Haptics::MediumImpact();
    Engine::Current().Destroy(piece, kPieceSeconds);
}

GB_REGISTER(ItemTriggerPlayer)
    .Field(GB_MEMBER(MinSize))
    .Field(GB_MEMBER(MaxSize))
    .Field(GB_MEMBER(DestroyParti))
    .Field(GB_MEMBER(buildingHealth));

}  // namespace gb
