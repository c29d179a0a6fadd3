/*
 * Registers the colour and raycast flag as fields by name.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/Reflection.hpp"

namespace gb {

GB_REGISTER(Graphic).Field(GB_MEMBER(color)).Field(GB_MEMBER(raycastTarget));

}  // namespace gb
