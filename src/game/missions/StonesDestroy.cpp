/*
 * Adds each collapse to the count kept by RotateCutter, so separate groups share one total.
 */
#include "game/missions/StonesDestroy.hpp"

#include <string>

#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/RotateCutter.hpp"

namespace gb {

void StonesDestroy::CountCollapse() {
    RotateCutter::StonesCount += 1;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub) return;
    if (hub->objectsCounter) hub->objectsCounter->SetText(std::to_string(RotateCutter::StonesCount));
    // Equality reports the win on the second collapse and not on later ones.
    if (RotateCutter::StonesCount == kGroupsToComplete) hub->ShowGameComplete();
}

GB_REGISTER(StonesDestroy).Base<BreakableStructure>();

}  // namespace gb
