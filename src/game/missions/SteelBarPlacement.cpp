/*
 * Lets a bar that has touched a slot marker fill the hub's objective bar, then fixes it into the
 * slot. OnTriggerStay raises ispark, Update adds to the fill from then on, and a later
 * OnTriggerStay that finds the fill at 1 calls Place. The fill image belongs to the hub, so Place
 * empties it for the next bar.
 */
#include "game/missions/SteelBarPlacement.hpp"

#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/HingeJoint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/missions/SteelBarPickPoint.hpp"

namespace gb {

void SteelBarPlacement::Start() {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub) return;
    filler = hub->Stonefiller;
    if (const int goal = Goal(); goal > 0) {
        hub->TotalCount = goal;
        if (hub->TotalobjectsCounterText) hub->TotalobjectsCounterText->SetText(GoalLabel(goal));
        if (hub->CountObjectPanel) hub->CountObjectPanel->SetActive(true);
    }
}

void SteelBarPlacement::Update() {
    // ispark stays set when the bar leaves the marker, so the fill goes on; at 0.7 per second an
    // empty bar takes about 1.43 seconds.
    if (!ispark) return;
    if (Image* bar = filler.Get()) bar->SetFillAmount(bar->GetFillAmount() + Rate() * Time::DeltaTime());
}

void SteelBarPlacement::OnTriggerStay(Collider& other) {
    // The pending test keeps a bar that Place has already asked to destroy from being counted
    // again by a further trigger call.
    if (!other.CompareTag("barPos") || IsDestroyPending()) return;
    ispark = true;
    Image* bar = filler.Get();
    if (bar && bar->GetFillAmount() == 1.0f) Place(other.GetGameObject());
}

void SteelBarPlacement::OnDestroy() {
    if (!Pickpoint) return;
    // Once ClearSlot has called Release, IsHolding is false and the pick point is not destroyed a
    // second time here.
    if (auto* pick = Pickpoint->GetComponent<SteelBarPickPoint>(); pick && pick->IsHolding()) Engine::Current().Destroy(*Pickpoint);
}

void SteelBarPlacement::Place(GameObject& slot) {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (hub) hub->CheckCount();
    Transform& t = GetTransform();
    t.SetParent(&slot.GetTransform(), false);
    t.SetLocalPosition(Vec3(0.0f));
    t.SetLocalEulerAngles(SlotAngles());
    ReleaseBody();
    filler->SetFillAmount(0.0f);
    ispark = false;
    ClearSlot(slot);
    Engine::Current().Destroy(*this);
    if (hub) hub->SteelBarConnect = false;
}

void SteelBarPlacement::ReleaseBody() {
    Engine& engine = Engine::Current();
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetUseGravity(false);
        body->SetKinematic(false);
        if (auto* hinge = GetComponent<HingeJoint>()) engine.Destroy(*hinge);
        engine.Destroy(*body);
    }
}

void SteelBarPlacement::ClearSlot(GameObject& slot) {
    Engine& engine = Engine::Current();
    if (Pickpoint) {
        if (auto* pick = Pickpoint->GetComponent<SteelBarPickPoint>()) pick->Release();
        engine.Destroy(*Pickpoint);
    }
    // The first child is taken as the indicator, so the slot needs one of its own: the placed bar
    // is a child of the slot by now too.
    if (Transform* indicator = slot.GetTransform().GetChild(0)) {
        if (auto* renderer = indicator->GetGameObject().GetComponent<MeshRenderer>()) engine.Destroy(*renderer);
    }
    if (auto* box = slot.GetComponent<BoxCollider>()) engine.Destroy(*box);
}

GB_REGISTER(SteelBarPlacement).Field(GB_MEMBER(Pickpoint));

}  // namespace gb
