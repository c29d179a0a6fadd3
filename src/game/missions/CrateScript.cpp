/*
 * Measures how long a crate rests on a slot and then swaps the crate for its bare model.
 * OnTriggerStay raises the shared bar, OnTriggerExit lowers it, and Fun does the counting and
 * placing once the bar reads exactly 1. From empty that takes about 334 steps, and one lift costs
 * about 33 of them.
 */
#include "game/missions/CrateScript.hpp"

#include "engine/ui/Image.hpp"

#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/ObjectsManager.hpp"

namespace gb {

void CrateScript::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->Stonefiller;
}

void CrateScript::OnTriggerStay(Collider& other) {
    // A crate placed after the level has ended counts for nothing.
    if (!other.CompareTag("PipePos") || GamePlayScript::GameComplete) return;
    Image* bar = filler.Get();
    if (!bar) return;
    bar->SetFillAmount(bar->GetFillAmount() + kStep);
    if (bar->GetFillAmount() != 1.0f) return;
    GameObject& slot = other.GetGameObject();
    Fun(slot);
    slot.tag = "Untagged";
}

void CrateScript::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("PipePos")) return;
    if (Image* bar = filler.Get()) bar->SetFillAmount(bar->GetFillAmount() - kLeavePenalty);
}

void CrateScript::Fun(GameObject& obj) {
    GameObject& self = GetGameObject();
    self.tag = "Untagged";
    filler->SetFillAmount(0.0f);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->CheckCount();
    if (ObjectsManager* manager = ObjectsManager::instance.Get()) manager->ShowText();
    // The crate takes the slot's pose while the model is still its child, so the model is carried
    // into place before it is detached.
    Transform& crate = GetTransform();
    crate.SetPositionAndRotation(obj.GetTransform().Position(), math::FromEuler(kPlacedEuler));
    // The model stays on the slot as the placed load.
    if (Transform* model = crate.GetChild(0)) model->SetParent(nullptr, true);
    Engine::Current().Destroy(obj);
    self.SetActive(false);
}

GB_REGISTER(CrateScript);

}  // namespace gb
