#pragma once

#include "game/terrain/TerrainSculptor.hpp"

namespace gb {

/// The digging tool on a machine's digging end: while the machine moves with its tool in the
/// ground (trigger on the terrain and the probe ray hitting it), it lowers the terrain under
/// DigPoint and adds `fillerVal` to the hub's objective bar every such frame; the level is won
/// on the frame the bar reads exactly 1.
class TerrainTool final : public TerrainSculptor {
public:
    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsComplete() const { return complete; }
    bool IsTouchingTerrain() const { return isTerrain; }
};

}  // namespace gb
