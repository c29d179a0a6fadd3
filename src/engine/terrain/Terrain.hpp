#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/terrain/TerrainData.hpp"

namespace gb {

/// A heightmap terrain drawn and sampled from its data set. The terrain's corner (sample 0, 0 at
/// height 0) sits at its object's world position. Terrain objects are not rotated or scaled:
/// the data set's size alone gives the extent. In a content file the field "terrainData" describes
/// the data set inline (see TerrainGenerator).
class Terrain final : public Component {
public:
    Terrain();

    /// The data set drawn; shared with the terrain collider. Never null after creation.
    std::shared_ptr<TerrainData> terrainData;

    const std::shared_ptr<TerrainData>& GetTerrainData() const { return terrainData; }
    /// Switches to another data set (a clone made for editing). A null one is ignored. The
    /// terrain collider is switched separately.
    void SetTerrainData(std::shared_ptr<TerrainData> data);

    /// The world position of the terrain's corner.
    Vec3 GetPosition() const;
    /// World y of the surface under a world position (its y is ignored), interpolated bilinearly
    /// between samples; positions beyond the edge read the edge.
    float SampleHeight(const Vec3& worldPosition) const;
    /// The surface normal under a world position.
    Vec3 GetInterpolatedNormal(const Vec3& worldPosition) const;
    /// Normalised map coordinates (u along x, v along z, 0..1 inside) of a world position.
    Vec2 ToNormalized(const Vec3& worldPosition) const;
};

}  // namespace gb
