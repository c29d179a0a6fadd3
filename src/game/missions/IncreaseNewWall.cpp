/*
 * Registers the ground-floor wall with WallRaise as its base.
 */
#include "game/missions/IncreaseNewWall.hpp"

namespace gb {

GB_REGISTER(IncreaseNewWall).Base<WallRaise>();

}  // namespace gb
