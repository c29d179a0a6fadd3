#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A plant cleared by the bucket: it reports one plant to the hub and is removed.
class PlantsScript final : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;

private:
    bool cleared = false;  // two bucket colliders in one step report it once
};

}  // namespace gb
