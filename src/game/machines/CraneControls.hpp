#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Shows or hides a control group of the hub (or any object); an empty reference is skipped.
inline void ShowGroup(const Ref<GameObject>& group, bool shown) {
    if (group) group->SetActive(shown);
}

}  // namespace gb
