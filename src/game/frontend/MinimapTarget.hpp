#pragma once

#include "engine/core/GameObject.hpp"

namespace gb {

/// The object the minimap follows: the machine the player drives. The minimap view reads it
/// each frame; an empty handle shows no vehicle.
class MinimapTarget {
public:
    static void Follow(GameObject* object);
    static void Clear();
    static GameObject* Followed();

private:
    static Ref<GameObject> followed;
};

}  // namespace gb
