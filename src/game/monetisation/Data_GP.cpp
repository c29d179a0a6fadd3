#include "game/monetisation/Data_GP.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/StaticState.hpp"

namespace gb {

int Data_GP::AdType = 0;
GB_STATIC_RESET([] { Data_GP::AdType = 0; });

// No object carries this class; its class-wide fields are read and written by class name.
GB_REGISTER(Data_GP).Field(GB_MEMBER(AdType));

}  // namespace gb
