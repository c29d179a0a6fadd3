#include "game/frontend/LevelSelectionScript1.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

int LevelSelectionScript1::totalLevelsNum = 0;
GB_STATIC_RESET([] { LevelSelectionScript1::totalLevelsNum = 0; });

GB_REGISTER(LevelSelectionScript1).Field(GB_MEMBER(totalLevelsNum));

}  // namespace gb
