/*
 * Registers the upper-floor wall with WallRaise as its base.
 */
#include "game/missions/IncreaseNewWallUpperFloor.hpp"

namespace gb {

GB_REGISTER(IncreaseNewWallUpperFloor).Base<WallRaise>();

}  // namespace gb
