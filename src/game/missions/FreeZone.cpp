#include "game/missions/FreeZone.hpp"

namespace gb {

GB_REGISTER(FreeZone)
    .Field(GB_MEMBER(title))
    .Field(GB_MEMBER(machine))
    .Field(GB_MEMBER(start))
    .Field(GB_MEMBER(controls))
    .Field(GB_MEMBER(prefab));

}  // namespace gb
