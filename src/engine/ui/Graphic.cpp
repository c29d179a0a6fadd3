#include "engine/ui/Graphic.hpp"

#include "engine/core/Reflection.hpp"

namespace gb {

GB_REGISTER(Graphic).Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);

}  // namespace gb
