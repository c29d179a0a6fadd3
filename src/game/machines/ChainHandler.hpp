#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class MeshRenderer;
class VehicleController;

/// Scrolls the texture of a crawler track or chain with its vehicle's speed: the offset is
/// elapsed time × speed (km/h) × `scrollSpeedmove`, recomputed every frame, so a stopped
/// vehicle shows offset 0 and a change of speed moves the pattern at once.
class ChainHandler final : public Behaviour {
public:
    /// Texture units per second per km/h.
    float scrollSpeedmove = 0.5f;
    Ref<MeshRenderer> meshrenderer;      ///< the renderer of this object, found when it starts
    Ref<VehicleController> cantroller;  ///< the vehicle's driving controller

    void Start() override;
    void Update() override;
};

}  // namespace gb
