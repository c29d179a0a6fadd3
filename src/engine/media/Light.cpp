#include "engine/media/Light.hpp"

namespace gb {

GB_REGISTER(Light)
    .Field("type", &Light::type)
    .Field("color", &Light::color)
    .Field("intensity", &Light::intensity)
    .Field("range", &Light::range)
    .Field("shadows", &Light::shadows);

}  // namespace gb
