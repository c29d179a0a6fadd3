/*
 * Counts flattened patches, shows the share done on a bar and in a text, and completes the level
 * at the target count. Callers reach the live counter through Instance and report each patch with
 * FillingSand.
 */
#include "game/machines/RoadRollerScript.hpp"

#include <fmt/format.h>

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

Ref<RoadRollerScript> RoadRollerScript::Instance;

GB_STATIC_RESET([] { RoadRollerScript::Instance = nullptr; });

void RoadRollerScript::Awake() { Instance = this; }

void RoadRollerScript::Start() {
    Instance = this;
    fillingsand = 0;
    // A bar set in the scene wins over the hub's.
    if (!filler) {
        if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->Stonefiller;
    }
}

void RoadRollerScript::FillingSand() {
    ++fillingsand;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (Image* bar = filler.Get()) {
        // With totalVal 4, each patch adds 0.25.
        bar->SetFillAmount(bar->GetFillAmount() + 1.0f / totalVal);
        if (hub && hub->PercentText) hub->PercentText->SetText(fmt::format("{:.1f} %", bar->GetFillAmount() * 100.0f));
    }
    if (hub && hub->StoneFillerBg) hub->StoneFillerBg->SetActive(true);
    // Tests the count, not the bar, so rounding in the summed fractions cannot matter. Equality
    // holds for one patch only, and only a whole totalVal can match.
    if (static_cast<float>(fillingsand) == totalVal && !GamePlayScript::GameComplete && hub) {
        Debug::Log("Level Complete");
        hub->ShowGameComplete();
    }
}

GB_REGISTER(RoadRollerScript)
    .Field(GB_MEMBER(filler))
    .Field(GB_MEMBER(totalVal))
    .Method(GB_MEMBER(FillingSand));

}  // namespace gb
