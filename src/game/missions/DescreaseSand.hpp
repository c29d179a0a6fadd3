#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A heap on the site that the road roller flattens: each pass of a collider tagged "Roller"
/// sinks the heap (first child) and lifts the ground patch (second child) until the heap is
/// down; the spot counts once on the roller's counter.
class DescreaseSand final : public Behaviour {
public:
    /// The heap is down at this local height, units.
    static constexpr float kHeapDown = -1.63f;
    /// The ground patch stops rising at this local height, units.
    static constexpr float kGroundUp = -0.53f;
    static constexpr float kHeapRate = 1.0f;    ///< units per second
    static constexpr float kGroundRate = 0.8f;  ///< units per second

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    bool IsCounted() const { return counted; }

private:
    Sequence Settle();

    Ref<GameObject> heap;
    Ref<GameObject> ground;
    bool counted = false;
};

}  // namespace gb
