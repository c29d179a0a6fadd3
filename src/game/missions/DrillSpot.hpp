#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// One well of a field drilled in turn. It sits on a drilling spot (a trigger tagged
/// "digpoint"); once the level bar has reached `until` while this spot is shown, the spot is
/// used up: it hides itself and shows `next`, which becomes the radar's target. The last well
/// of a field carries none, so drilling there fills the bar and wins as on a single spot.
class DrillSpot final : public Behaviour {
public:
    /// Level bar (0..1) at which this well is done.
    float until = 1.0f;
    /// The next well, shown when this one is done; empty: none.
    Ref<GameObject> next;

    void FixedUpdate() override;
};

}  // namespace gb
