/*
 * Registers SteelBarRoof on the shared placement, which does the work.
 */
#include "game/missions/SteelBarRoof.hpp"

namespace gb {

GB_REGISTER(SteelBarRoof).Base<SteelBarPlacement>();

}  // namespace gb
