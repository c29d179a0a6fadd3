#pragma once

#include "game/terrain/TerrainSculptor.hpp"

namespace gb {

/// The crane's bucket in the sand: while its trigger touches the hub's sand terrain it lowers
/// the sand under DigPoint, and every frame in which the sand height sampled at `hpoint`
/// changes it adds that normalised height / 250 to the objective bar. It never ends the level;
/// the truck loading does. The terrain is the hub's `_SandTerrain`, or `targetTerrain` as set
/// on the tool when the hub has none.
class TerrainToolCrane final : public TerrainSculptor {
public:
    /// The bar step is the sampled height divided by this.
    static constexpr float kHeightPerBar = 250.0f;

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsTouchingTerrain() const { return isTerrain; }
};

}  // namespace gb
