#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Places a bomb: the bomb appears and the marker of its spot goes.
class BombScript final : public Behaviour {
public:
    Ref<GameObject> Bomb;   ///< the bomb, hidden until placed
    Ref<GameObject> Point;  ///< the marker of where it goes

    /// Shows the bomb and hides its marker (bound in the scene).
    void ActiveBomb();
};

}  // namespace gb
