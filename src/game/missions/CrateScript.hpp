#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// A crate or pipe bundle to set down on a slot marker (tag "PipePos"). While it stays on a
/// marker the objective bar gains 0.003 per physics step; when the bar is full the crate is
/// counted, its model is left on the slot, the marker is removed and the crate itself is hidden.
/// Lifting it off a marker costs 0.1 of the bar at once.
class CrateScript final : public Behaviour {
public:
    Ref<Image> filler;  ///< the hub's objective bar, taken when it starts

    /// Bar gained per physics step on a slot.
    static constexpr float kStep = 0.003f;
    /// Bar lost when the crate leaves a slot.
    static constexpr float kLeavePenalty = 0.1f;
    /// World orientation of a placed crate, Euler degrees.
    static constexpr Vec3 kPlacedEuler{-90.0f, 0.0f, 0.0f};

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Fun(GameObject& obj);
};

}  // namespace gb
