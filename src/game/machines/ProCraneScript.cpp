/*
 * Defines the class-wide dead zone and registers the crane with SlewingCrane's fields.
 */
#include "game/machines/ProCraneScript.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

float ProCraneScript::sliderValue = 0.0f;

GB_STATIC_RESET([] { ProCraneScript::sliderValue = 0.0f; });

GB_REGISTER(ProCraneScript).Base<SlewingCrane>();

}  // namespace gb
