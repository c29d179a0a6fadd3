/*
 * Registers SteelBar with SteelBarPlacement as its base, which supplies the behaviour.
 */
#include "game/missions/SteelBar.hpp"

namespace gb {

GB_REGISTER(SteelBar).Base<SteelBarPlacement>();

}  // namespace gb
