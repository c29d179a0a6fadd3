#include "game/missions/Ramba.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

Ref<Ramba> Ramba::instance;
GB_STATIC_RESET([] { Ramba::instance = nullptr; });

void Ramba::Awake() { instance = this; }

void Ramba::OilDrill(bool /*status*/) {}

GB_REGISTER(Ramba).Method(GB_MEMBER(OilDrill));

}  // namespace gb
