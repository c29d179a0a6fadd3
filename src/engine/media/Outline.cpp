/*
 * Registers the outline's colour and width for reflection.
 */
#include "engine/media/Outline.hpp"

#include "engine/core/Reflection.hpp"

namespace gb {

GB_REGISTER(Outline).Field(GB_MEMBER(color)).Field(GB_MEMBER(width));

}  // namespace gb
