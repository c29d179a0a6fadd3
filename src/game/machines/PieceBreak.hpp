#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class BreakableStructure;

/// Places a copy of the inactive effect template `effect` at `position` with no rotation, shows
/// it and removes it after `seconds`. Returns the copy, or nullptr without a template.
GameObject* SpawnEffect(const Ref<GameObject>& effect, const Vec3& position, float seconds);

/// What a hit piece goes through once the hammer or the cutter has broken it off, in order: its
/// body falls freely; the structure it belonged to (`structure`, its parent's, may be null)
/// takes the hit from `attacker`; the break effect shows at the piece for `effectSeconds`; the
/// piece leaves its parent, takes the structure's piece size as its scale, shakes the camera
/// with a medium haptic pulse, and is removed after `removeSeconds`. Returns the size used (1
/// when there is no structure).
float BreakPiece(GameObject& piece, BreakableStructure* structure, GameObject& attacker, const Ref<GameObject>& effect,
                 float effectSeconds, float removeSeconds);

}  // namespace gb
