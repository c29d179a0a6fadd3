/*
 * Switches a cutter on and off from a hub button and breaks tagged pieces that touch it.
 * ActiveCutter flips one flag and passes it to the blade, the trigger volume and the sound. A
 * contact starts a delayed routine for each piece, which ends in BreakPiece, so several breaks can
 * be waiting at once.
 */
#include "game/machines/RotateCutter.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/media/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"
#include "game/machines/PieceBreak.hpp"
#include "game/machines/rotateCutterBlade.hpp"
#include "game/missions/StonesDestroy.hpp"

namespace gb {

int RotateCutter::StonesCount = 0;

GB_STATIC_RESET([] { RotateCutter::StonesCount = 0; });

namespace {
/// The cutter button's attention pulse: its animator runs while the player is invited to press.
void SetButtonPulse(const Ref<GameObject>& button, bool on) {
    // A missing button or one without an animator is skipped, so callers need no checks of their
    // own.
    if (!button) return;
    if (auto* pulse = button->GetComponent<Animator>()) pulse->SetEnabled(on);
}
}  // namespace

void RotateCutter::Start() {
    StonesCount = 0;
    isActive = false;
    // The cutter starts switched off, whatever the scene left enabled.
    SetRunning(false);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        SetShown(hub->CutterBtn, true);
        BindHubButton(hub->CutterBtn, *this, &RotateCutter::ActiveCutter);
    }
}

void RotateCutter::ActiveCutter() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        // Pressing the button answers the invitation given at a stone area, so pulse and glow end
        // on either kind of press, on or off.
        SetButtonPulse(hub->CutterBtn, false);
        SetShown(hub->CutterGlow, false);
    }
    isActive = !isActive;
    SetRunning(isActive);
    SetCutterSound(isActive);
}

void RotateCutter::SetRunning(bool running) {
    if (CutterBlade) CutterBlade->SetEnabled(running);
    if (CutterTrigger) CutterTrigger->SetEnabled(running);
}

void RotateCutter::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.GetGameObject();
    if (hit.CompareTag("drop")) {
        // Untagged at contact, so the piece is not hit again while its break waits.
        hit.tag = "Untagged";
        if (EffectTrans) SpawnEffect(MetalicEffect, EffectTrans->GetTransform().Position(), kSparkSeconds);
        StartSequence(BreakRoutine(&hit));
    } else if (hit.CompareTag("StoneArea")) {
        hit.SetActive(false);
        if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
            SetButtonPulse(hub->CutterBtn, true);
            SetShown(hub->CutterGlow, true);
        }
    }
}

// Holds a Ref across the wait because the piece may be destroyed meanwhile. Switching the cutter
// off does not cancel the break, as isActive is not consulted here. With contact at 0 s, the break
// comes at 1 s, its effect ends at 3 s and the piece goes at 4.5 s.
Sequence RotateCutter::BreakRoutine(Ref<GameObject> piece) {
    co_await Wait(kBreakDelay);
    GameObject* p = piece.Get();
    if (!p) co_return;
    Transform* parent = p->GetTransform().Parent();
    // Looked up before BreakPiece detaches the piece. Without a parent or a StonesDestroy on it,
    // null is passed and the size becomes 1.
    StonesDestroy* stones = parent ? parent->GetGameObject().GetComponent<StonesDestroy>() : nullptr;
    size = BreakPiece(*p, stones, GetTransform().Root()->GetGameObject(), DestroyParti, kEffectSeconds, kPieceSeconds);
}

GB_REGISTER(RotateCutter)
    .Field(GB_MEMBER(StonesCount))
    .Field(GB_MEMBER(DestroyParti))
    .Field(GB_MEMBER(MetalicEffect))
    .Field(GB_MEMBER(EffectTrans))
    .Field(GB_MEMBER(CutterBlade))
    .Field(GB_MEMBER(CutterTrigger))
    .Method(GB_MEMBER(ActiveCutter));

}  // namespace gb
