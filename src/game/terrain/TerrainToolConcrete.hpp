#pragma once

#include "game/terrain/TerrainSculptor.hpp"

namespace gb {

/// The pouring tool of the concrete truck: while the truck moves and the probe ray below its
/// chute finds a surface that is not the terrain (the road bed, a slab), it raises the terrain
/// there and adds `fillerVal` to the hub's objective bar each such frame; the level is won when
/// the bar reads exactly 1.
class TerrainToolConcrete final : public TerrainSculptor {
public:
    void Start() override;
    void Update() override;

    bool IsComplete() const { return complete; }
};

}  // namespace gb
