/*
 * Registers the light's fields for reflection; it holds no lighting code.
 */
#include "engine/media/Light.hpp"

namespace gb {

GB_REGISTER(Light)
    .Field(GB_MEMBER(type))
    .Field(GB_MEMBER(color))
    .Field(GB_MEMBER(intensity))
    .Field(GB_MEMBER(range))
    .Field(GB_MEMBER(shadows));

}  // namespace gb
