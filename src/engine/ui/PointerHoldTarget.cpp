/*
 * Registers the base type of hold targets, without any fields.
 */
#include "engine/ui/PointerHoldTarget.hpp"

#include "engine/core/Reflection.hpp"

namespace gb {

GB_REGISTER(PointerHoldTarget);

}  // namespace gb
