#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// A container's delivery spot: while a collider tagged "container" stays in it the bar gains
/// 0.005 per physics step; when it is full the container is retagged, the level is won and the
/// spot removes itself. Pulling the container out costs 0.1 of the bar at once.
class ContainerScript final : public Behaviour {
public:
    /// The spot's bar; the hub's objective bar when left empty.
    Ref<Image> filler;

    /// Bar gained per physics step in the spot.
    static constexpr float kStep = 0.005f;
    /// Bar lost when the container leaves.
    static constexpr float kLeavePenalty = 0.1f;

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool Delivered() const { return complete3; }

private:
    void Fun(GameObject& obj);

    bool complete3 = false;
};

}  // namespace gb
