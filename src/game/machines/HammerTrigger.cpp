/*
 * Shows the hub's hammer button at start, then breaks tagged pieces that the hammer head enters
 * while HammerAnim::IsHit is set.
 */
#include "game/machines/HammerTrigger.hpp"

#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"
#include "game/machines/HammerAnim.hpp"
#include "game/machines/PieceBreak.hpp"
#include "game/missions/Collapse.hpp"
#include "game/missions/DestroyTemple.hpp"

namespace gb {

void HammerTrigger::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) SetShown(hub->HammerBtn, true);
}

void HammerTrigger::OnTriggerEnter(Collider& other) {
    GameObject& piece = other.GetGameObject();
    // This is tested on entry only: a piece already touching the head when the window opens has to
    // leave and enter again to break.
    if (!piece.CompareTag("drop") || !HammerAnim::IsHit) return;
    // Untagged first: nothing can hit the piece again, whatever the rest does.
    LoosenPiece(piece);
    Transform* parent = piece.GetTransform().Parent();
    // A piece with no parent, or whose parent has no DestroyTemple, is still broken, with a null
    // temple passed on.
    DestroyTemple* temple = parent ? parent->GetGameObject().GetComponent<DestroyTemple>() : nullptr;
    size = BreakPiece(piece, temple, GetTransform().Root()->GetGameObject(), DestroyParti, kEffectSeconds, kPieceSeconds);
}

GB_REGISTER(HammerTrigger).Field(GB_MEMBER(DestroyParti));

}  // namespace gb
