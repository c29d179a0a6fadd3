#include "game/monetisation/Data_GP.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

int Data_GP::AdType = 0;
GB_STATIC_RESET([] { Data_GP::AdType = 0; });

}  // namespace gb
