#include "game/missions/OilPumpScript.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

Ref<OilPumpScript> OilPumpScript::instance;
GB_STATIC_RESET([] { OilPumpScript::instance = nullptr; });

void OilPumpScript::Awake() { instance = this; }

void OilPumpScript::OilDrill(bool /*status*/) {}

GB_REGISTER(OilPumpScript).Method(GB_MEMBER(OilDrill));

}  // namespace gb
