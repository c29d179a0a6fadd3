#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace gb {

/// Shows or hides an optional scene object; a missing one skips the step.
inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// Plays or stops the sound manager's looping drill noise, when there is a sound manager.
void SetDrillSound(bool playing);

}  // namespace gb
