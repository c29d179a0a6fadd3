#include "game/missions/BuildingHealth.hpp"

#include "engine/core/Random.hpp"
#include "engine/media/Animator.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/missions/Collapse.hpp"

namespace gb {

namespace {
// Serves both as the callback for a needle collapse and as a direct call in the slow fall. A piece
// with no child, or whose first child has no particle system, is passed over silently.
void PlayFirstChildEffect(GameObject& piece) {
    Transform* first = piece.GetTransform().GetChild(0);
    if (!first) return;
    if (auto* effect = first->GetGameObject().GetComponent<ParticleSystem>()) effect->Play();
}
}  // namespace

// The bar step is fixed here, so later changes to Health or MinHealth do not alter it. Health 10
// and MinHealth 0 give 0.1, so ten hits add up to a full bar and the eleventh collapses the
// building.
void BuildingHealth::Start() {
    Demolishsound = GetComponent<AudioSource>();
    // Health equal to MinHealth gives an infinite step: the first hit fills the bar.
    demageVal = 1.0f / static_cast<float>(Health - MinHealth);
}

void BuildingHealth::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // The arrival volume is the building's box; switching it off makes the welcome happen once.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (TransBuilding) TransBuilding->SetActive(false);
    GamePlayScript* hub = GamePlayScript::instance.Get();
    // The steps above need no hub, so the arrival still counts as used up without one.
    if (!hub) return;
    if (hub->DrillBtn) {
        if (auto* attention = hub->DrillBtn->GetComponent<Animator>()) attention->SetEnabled(true);
    }
    if (hub->DrillGlow) hub->DrillGlow->SetActive(true);
}

void BuildingHealth::UpdateHealth(GameObject* /*other*/) {
    // Pieces still falling off a collapsed building may reach the needle; they change nothing.
    if (Broken) return;
    if (Demolishsound) Demolishsound->Play();
    Health -= 1;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (hub) hub->HealtBarFun(demageVal);
    if (Health < MinHealth) {
        Demolish();
        // Sent on top of the ordinary step that this same hit has already passed to the bar.
        if (hub) hub->HealtBarFun(1.0f);
    }
}

void BuildingHealth::Demolish() {
    ShowCollapse();
    if (Demolishsound) Demolishsound->Play();
    CollapseChildren(GetGameObject(), kMinRemoveDelay, kMaxRemoveDelay, PlayFirstChildEffect);
    Broken = true;
    if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
    Invoke("GameCompete", CompleteDelay);
}

void BuildingHealth::DestroyBuilding() {
    if (Broken) return;
    ShowCollapse();
    if (Demolishsound) Demolishsound->Play();
    CollapseChildren(GetGameObject(), kMinSceneRemoveDelay, kMaxSceneRemoveDelay);
    Broken = true;
    Invoke("GameCoplete", kSceneCompleteDelay);
}

void BuildingHealth::ShowCollapse() {
    if (DestroyParti) DestroyParti->SetActive(true);
    if (!CollapseCam) return;
    // The site's camera takes the view over from the driving one, as the plank truck's does;
    // the free mode gives it back when the zone is built again.
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && hub->CarCam) hub->CarCam->SetActive(false);
    CollapseCam->SetActive(true);
}

// Leaves Health and Broken unchanged and reports no win, so needle hits still count during and
// after this fall.
void BuildingHealth::DesAfterTime() { StartSequence(FallOneByOne()); }

Sequence BuildingHealth::FallOneByOne() {
    // The pieces are listed first: each one leaves the building while the walk waits.
    std::vector<Ref<GameObject>> pieces;
    for (Transform* child : GetTransform().Children()) pieces.emplace_back(&child->GetGameObject());
    for (Ref<GameObject>& ref : pieces) {
        GameObject* piece = ref.Get();
        // A piece can be removed or scheduled for removal by other means during the waits; it is
        // skipped without a pause of its own.
        if (!piece || piece->IsDestroyPending()) continue;
        LoosenPiece(*piece);
        PlayFirstChildEffect(*piece);
        Engine::Current().Destroy(*piece, Random::Range(kMinSlowRemoveDelay, kMaxSlowRemoveDelay));
        // Four pieces come loose at 0, 0.5, 1 and 1.5 s, and each is removed 1 to 3 s after its
        // own release, so removals can happen out of order.
        co_await Wait(kSlowFallStep);
    }
}

void BuildingHealth::Delay() { Engine::Current().Destroy(GetGameObject()); }

void BuildingHealth::GameCompete() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
}

void BuildingHealth::GameCoplete() { GameCompete(); }

GB_REGISTER(BuildingHealth)
    .Field(GB_MEMBER(Health))
    .Field(GB_MEMBER(MinHealth))
    .Field(GB_MEMBER(Broken))
    .Field(GB_MEMBER(DestroyParti))
    .Field(GB_MEMBER(TransBuilding))
    .Field(GB_MEMBER(CollapseCam))
    .Field(GB_MEMBER(CompleteDelay))
    .Method(GB_MEMBER(DestroyBuilding))
    .Method(GB_MEMBER(DesAfterTime))
    .Method(GB_MEMBER(Delay))
    .Method(GB_MEMBER(GameCompete))
    .Method(GB_MEMBER(GameCoplete));

}  // namespace gb
