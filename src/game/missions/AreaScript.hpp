#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A counting area: each stone tagged "stones" that arrives counts one objective item on the
/// hub, which completes the level at `TotalObjectsCount`.
class AreaScript final : public Behaviour {
public:
    int TotalObjectsCount = 0;  ///< stones needed

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    int Counted() const { return ObjectCount; }

private:
    int ObjectCount = 0;
};

}  // namespace gb
