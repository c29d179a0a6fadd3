#include "engine/media/Outline.hpp"

#include "engine/core/Reflection.hpp"

namespace gb {

GB_REGISTER(Outline).Field("color", &Outline::color).Field("width", &Outline::width);

}  // namespace gb
