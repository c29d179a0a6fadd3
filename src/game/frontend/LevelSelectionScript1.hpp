#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The level selection screen.
class LevelSelectionScript1 final : public Behaviour {
public:
    /// The number of levels, copied here when the level selection screen last started in this
    /// run; 0 until it has started once.
    static int totalLevelsNum;
};

}  // namespace gb
