/*
 * Registers TrainBar on the shared placement, which does the work.
 */
#include "game/missions/TrainBar.hpp"

namespace gb {

GB_REGISTER(TrainBar).Base<SteelBarPlacement>();

}  // namespace gb
