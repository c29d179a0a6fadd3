/*
 * Runs a delivery in two stages that share one bar and the ispark flag, which tells Update whether
 * to fill or drain. OnTriggerStay waits for a full bar, freezes the truck and starts
 * setPositionAndRotation, which places the truck and starts activePart. That sequence pours, then
 * undoes the freeze and gives the controls back. isfill closes the first stage for good.
 */
#include "game/missions/FillConcrete.hpp"

#include "engine/media/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void FillConcrete::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        hub->HideAllControls();
        filler = hub->Stonefiller;
    }
    isfill = false;
}

void FillConcrete::Update() {
    // At 0.2 per second an empty bar needs 5 s in the marker, and leaving drains it at the same
    // pace.
    if (Image* bar = filler.Get()) bar->SetFillAmount(bar->GetFillAmount() + (ispark ? kRate : -kRate) * Time::DeltaTime());
}

void FillConcrete::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("drop") || isfill) return;
    ispark = true;
    Image* bar = filler.Get();
    if (!bar || bar->GetFillAmount() != 1.0f) return;
    GameObject& marker = other.GetGameObject();
    // The sequence opens with a one-second wait, so the truck moves only after the fade panel is
    // up and the steps below are done.
    StartSequence(setPositionAndRotation(&marker));
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (hub) Show(hub->FadePanel, true);
    SetFrozen(&GetGameObject(), true);
    // Cleared here rather than left to OnTriggerExit, since the marker is switched off below.
    ispark = false;
    bar->SetFillAmount(0.0f);
    if (auto* box = marker.GetComponent<BoxCollider>()) box->SetEnabled(false);
    marker.SetActive(false);
    isfill = true;
    if (hub) Show(hub->CarControls, false);
}

void FillConcrete::OnTriggerExit(Collider& other) {
    if (other.CompareTag("drop")) ispark = false;
}

Sequence FillConcrete::setPositionAndRotation(Ref<GameObject> marker) {
    co_await Wait(1.0f);
    if (dhakn) dhakn->SetEnabled(true);
    StartSequence(activePart(marker));
    if (targetPosition) {
        Transform& t = GetTransform();
        const Vec3 target = targetPosition->GetTransform().Position();
        // Only x and z come from the target; the truck keeps its own height. At height 1.2 with a
        // target of (10, 0, 4) it lands at (10, 1.2, 4).
        t.SetPositionAndRotation(Vec3(target.x, t.Position().y, target.z), targetPosition->GetTransform().Rotation());
    }
    if (ModelTrailer) {
        SetFrozen(ModelTrailer.Get(), true);
        ModelTrailer->GetTransform().SetLocalPosition(modeltrailer_targetpos);
        ModelTrailer->GetTransform().SetLocalEulerAngles(Vec3(0.0f));
    }
}

Sequence FillConcrete::activePart(Ref<GameObject> marker) {
    pouring = true;
    Show(OilParti, true);
    // Reuses the bar as pouring progress: 0.2 per second over 5 s fills it once. isfill is already
    // set, so the full bar cannot start a second delivery.
    ispark = true;
    co_await Wait(kPourSeconds);
    pouring = false;
    ispark = false;
    if (Image* bar = filler.Get()) bar->SetFillAmount(0.0f);
    Show(OilParti, false);
    SetFrozen(&GetGameObject(), false);
    SetFrozen(ModelTrailer.Get(), false);
    if (dhakn) {
        // The drum is straightened after its animator is off, so the animation does not turn it
        // again.
        dhakn->SetEnabled(false);
        dhakn->GetTransform().SetLocalEulerAngles(Vec3(0.0f));
    }
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (hub) Show(hub->CarControls, true);
    Show(SecondTarget, true);
    if (marker) Engine::Current().Destroy(*marker);
    if (hub) hub->ShowText("Drive the truck to its final position");
}

void FillConcrete::SetFrozen(GameObject* object, bool frozen) {
    // activePart passes the trailer without checking it, so an empty reference must be accepted.
    if (!object) return;
    if (auto* body = object->GetComponent<Rigidbody>()) body->SetKinematic(frozen);
}

GB_REGISTER(FillConcrete)
    .Field(GB_MEMBER(dhakn))
    .Field(GB_MEMBER(OilParti))
    .Field(GB_MEMBER(targetPosition))
    .Field(GB_MEMBER(ModelTrailer))
    .Field(GB_MEMBER(modeltrailer_targetpos))
    .Field(GB_MEMBER(SecondTarget));

}  // namespace gb
