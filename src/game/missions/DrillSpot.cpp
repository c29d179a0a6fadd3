/*
 * Passes the drilling along a chain of wells as one shared bar passes each well's threshold.
 */
#include "game/missions/DrillSpot.hpp"

#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"
#include "game/missions/RadarScript.hpp"

namespace gb {

void DrillSpot::FixedUpdate() {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    const Image* bar = hub ? hub->Stonefiller.Get() : nullptr;
    // The bar is not reset here, so thresholds must rise along the chain: with 0.5 then 1.0, the
    // second well works the upper half.
    if (!bar || bar->GetFillAmount() < until || GamePlayScript::GameComplete) return;
    GetGameObject().SetActive(false);
    if (!next) return;
    next->SetActive(true);
    RadarScript::trackedObjects = next;
    if (RadarScript* radar = RadarScript::instance.Get()) {
        radar->ChangeTrackedObjects();
        radar->creatRadarObjects();
    }
}

GB_REGISTER(DrillSpot).Field(GB_MEMBER(until)).Field(GB_MEMBER(next));

}  // namespace gb
