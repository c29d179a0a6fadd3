#include "game/machines/CraneScript.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

float CraneScript::sliderValue = 0.0f;

GB_STATIC_RESET([] { CraneScript::sliderValue = 0.0f; });

GB_REGISTER(CraneScript)
    .Base<SlewingCrane>()
    .Field("HandMin", &CraneScript::HandMin)
    .Field("HandMax", &CraneScript::HandMax);

}  // namespace gb
