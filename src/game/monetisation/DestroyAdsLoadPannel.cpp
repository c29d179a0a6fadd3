/*
 * Schedules the destruction of its own object each time it is enabled.
 */
#include "game/monetisation/DestroyAdsLoadPannel.hpp"

#include "engine/core/Reflection.hpp"

namespace gb {

void DestroyAdsLoadPannel::OnEnable() { Engine::Current().Destroy(GetGameObject(), kSeconds); }

GB_REGISTER(DestroyAdsLoadPannel);

}  // namespace gb
