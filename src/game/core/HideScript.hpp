#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Hides its own object 2 s after it first runs.
class HideScript final : public Behaviour {
public:
    void Start() override;

    /// Hides the object (a delayed call).
    void HideFun();
};

}  // namespace gb
