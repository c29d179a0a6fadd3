/*
 * Keeps one shared handle to the followed object; Follow replaces it, and Clear or a static reset
 * empties it.
 */
#include "game/frontend/MinimapTarget.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

Ref<GameObject> MinimapTarget::followed;
GB_STATIC_RESET([] { MinimapTarget::Clear(); });

void MinimapTarget::Follow(GameObject* object) { followed = object; }
void MinimapTarget::Clear() { followed = nullptr; }
GameObject* MinimapTarget::Followed() { return followed.Get(); }

}  // namespace gb
