/*
 * Defines the class-wide dead zone and registers the hand limits on top of the SlewingCrane base.
 */
#include "game/machines/CraneScript.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

float CraneScript::sliderValue = 0.0f;

GB_STATIC_RESET([] { CraneScript::sliderValue = 0.0f; });

GB_REGISTER(CraneScript)
    .Base<SlewingCrane>()
    .Field(GB_MEMBER(HandMin))
    .Field(GB_MEMBER(HandMax));

}  // namespace gb
