/*
 * Gives the hub the required number of stones at start, then reports each tagged object that
 * enters the trigger. The local tally is kept for readers of Counted, while judging whether the
 * level is complete is left to the hub.
 */
#include "game/missions/AreaScript.hpp"

#include <string>

#include "engine/physics/Collider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void AreaScript::Start() {
    ObjectCount = 0;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub) return;
    hub->TotalCount = TotalObjectsCount;
    if (hub->TotalobjectsCounterText) hub->TotalobjectsCounterText->SetText("/ " + std::to_string(TotalObjectsCount));
    if (hub->CountObjectPanel) hub->CountObjectPanel->SetActive(true);
}

void AreaScript::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("stones")) return;
    // Removing the tag makes a stone count once, even if it leaves and comes back or enters with a
    // second collider.
    other.GetGameObject().tag = "Untagged";
    ObjectCount += 1;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->CheckCount();
}

GB_REGISTER(AreaScript).Field(GB_MEMBER(TotalObjectsCount));

}  // namespace gb
