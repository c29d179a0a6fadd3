#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class BoxCollider;

/// A sand spot of the site: when a load tagged "Dest" reaches it, it counts one share on the
/// spot counter and its mound (the first child) rises to `targetValue`.
class IncreaseSand final : public Behaviour {
public:
    /// Local height at which the mound stops, units.
    float targetValue = 0.26f;
    /// Mound rise, units per second.
    static constexpr float kRiseRate = 0.7f;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    bool IsCounted() const { return counted; }

private:
    Sequence Rise();

    Ref<GameObject> mound;
    Ref<BoxCollider> box;
    bool counted = false;
};

}  // namespace gb
