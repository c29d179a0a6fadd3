#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// The pause panel's control-scheme ticks: ticks the stored scheme when it first runs.
class PausedScript final : public Behaviour {
public:
    /// One tick per control scheme, by scheme number (on-screen buttons, steering wheel, tilt).
    std::vector<Ref<GameObject>> Ticks;

    void Start() override;

    /// Hides every tick, then shows the tick of scheme `no`.
    void ActiveTick(int no);
};

}  // namespace gb
