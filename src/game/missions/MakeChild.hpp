#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A carrying platform: loose objects (tag "Object") that enter it ride with it, and are let go
/// at the top of the scene, where they are, when they leave it.
class MakeChild final : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace gb
