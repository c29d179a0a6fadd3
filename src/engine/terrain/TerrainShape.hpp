#pragma once

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/core/Math.hpp"
#include "engine/terrain/RectInt.hpp"

namespace gb {

/// The collision shape of a terrain: a heightfield over the data set's own height array (no
/// copy), so an edit is felt by the next contact or ray. Its vertical range is fixed to the
/// whole reachable span 0..1 (scaled by the height range), not the current lowest and highest
/// sample, so digging or raising never leaves the shape's bounds. Long rays are sped up by
/// per-chunk height bounds, which an edit refreshes for the chunks it touched only.
class TerrainShape final : public btHeightfieldTerrainShape {
public:
    static constexpr int kChunkSize = 16;  ///< samples per side of a ray-bounds chunk

    /// `heights` is resolution × resolution normalised samples, row by row (rows along z);
    /// `scale` is the data set's HeightmapScale (sample spacing x, height range, spacing z).
    TerrainShape(int resolution, const float* heights, const Vec3& scale);

    /// Points the shape at another height array (a new data set, or the same one after its
    /// resolution or size changed) and rebuilds the ray bounds.
    void Retarget(int resolution, const float* heights, const Vec3& scale);
    /// Refreshes the ray bounds of every chunk that holds a sample of the region.
    void RefreshRegion(const RectInt& samples);
    /// Rebuilds every chunk's ray bounds.
    void RefreshAll() { buildAccelerator(kChunkSize); }

    int Resolution() const { return m_heightStickWidth; }
    /// Chunks of the ray bounds along x and along z.
    int ChunksX() const { return m_vboundsGridWidth; }
    int ChunksZ() const { return m_vboundsGridLength; }
    /// The lowest and highest normalised height a ray may meet in one chunk.
    Range ChunkBounds(int cx, int cz) const { return m_vboundsGrid[cx + cz * m_vboundsGridWidth]; }
};

}  // namespace gb
