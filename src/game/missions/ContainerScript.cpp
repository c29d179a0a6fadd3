/*
 * Turns time spent in the spot into progress on a bar and ends the level from it. Start settles
 * which bar is used, OnTriggerStay raises it and passes the container to Fun, and OnTriggerExit
 * takes a share back. From an empty bar about 200 steps are needed.
 */
#include "game/missions/ContainerScript.hpp"

#include "engine/ui/Image.hpp"

#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void ContainerScript::Start() {
    if (filler) return;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->Stonefiller;
}

void ContainerScript::OnTriggerStay(Collider& other) {
    // Nothing is delivered once the level has ended, so a late arrival cannot turn a failure
    // into a win.
    if (!other.CompareTag("container") || complete3 || GamePlayScript::GameComplete) return;
    Image* bar = filler.Get();
    if (!bar) return;
    bar->SetFillAmount(bar->GetFillAmount() + kStep);
    if (bar->GetFillAmount() != 1.0f) return;
    complete3 = true;
    Fun(other.GetGameObject());
}

void ContainerScript::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("container")) return;
    if (Image* bar = filler.Get()) bar->SetFillAmount(bar->GetFillAmount() - kLeavePenalty);
}

void ContainerScript::Fun(GameObject& obj) {
    // Without its tag the container no longer matches in OnTriggerExit, so driving away costs
    // nothing.
    obj.tag = "Untagged";
    // Used unchecked because OnTriggerStay has already found the bar.
    filler->SetFillAmount(0.0f);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
    Engine::Current().Destroy(GetGameObject());
}

GB_REGISTER(ContainerScript).Field("filler", &ContainerScript::filler);

}  // namespace gb
