#include "game/missions/StonesDestroy.hpp"

#include "game/core/GamePlayScript.hpp"

namespace gb {

void StonesDestroy::CountCollapse() {
    // The cutter's count of stone groups joins here once the cutter lands.
}

GB_REGISTER(StonesDestroy).Base<BreakableStructure>();

}  // namespace gb
