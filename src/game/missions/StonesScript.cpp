/*
 * Turns stones entering the trigger into progress on the hub's objective bar. Start clears the
 * shared count and takes the hub's bar; OnTriggerEnter then counts a stone, adds kStep, updates
 * the label and ends the level on a full bar.
 */
#include "game/missions/StonesScript.hpp"

#include <cmath>
#include <string>

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

int StonesScript::stonesAmount = 0;
GB_STATIC_RESET([] { StonesScript::stonesAmount = 0; });

void StonesScript::Start() {
    stonesAmount = 0;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->Stonefiller;
}

void StonesScript::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Object")) return;
    GameObject& stone = other.GetGameObject();
    // With the tag gone, a stone that rolls out and back in fails the test above and is not
    // counted twice.
    stone.tag = "Untagged";
    stone.GetTransform().SetParent(nullptr);
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (hub && hub->StoneFillerBg) hub->StoneFillerBg->SetActive(true);
    stonesAmount += 1;
    Image* bar = filler.Get();
    if (!bar) return;
    bar->SetFillAmount(bar->GetFillAmount() + kStep);
    const float fill = bar->GetFillAmount();
    // The float sum of the steps falls just short of the whole percent (five stones make
    // 0.39999998), so the label rounds where plain truncation would show 39 %.
    if (hub && hub->PercentText) hub->PercentText->SetText(std::to_string(std::lround(fill * 100.0f)) + " %");
    // Once the level is complete, GameComplete keeps a stone that arrives on a full bar from
    // showing the end again.
    if (fill == 1.0f && !GamePlayScript::GameComplete) {
        Debug::Log("Level Complete");
        if (hub) hub->ShowGameComplete();
    }
}

GB_REGISTER(StonesScript).Field(GB_MEMBER(stonesAmount));

}  // namespace gb
