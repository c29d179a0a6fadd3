#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Chooses between two versions of an area by the level being played: the old one in levels 1
/// and 2, the new one everywhere else.
class AreaCheck final : public Behaviour {
public:
    Ref<GameObject> OldArea;
    Ref<GameObject> NewArea;

    void Start() override;
};

}  // namespace gb
