/*
 * Sets up Bullet's heightfield over borrowed heights and keeps its per-chunk ray bounds in step
 * with them. The height array must outlive its use here, and whoever edits it must refresh the
 * bounds afterwards.
 */
#include "engine/terrain/TerrainShape.hpp"

#include <algorithm>

namespace gb {

TerrainShape::TerrainShape(int resolution, const float* heights, const Vec3& scale)
    : btHeightfieldTerrainShape(resolution, resolution, heights, 0.0f, 1.0f, 1, false) {
    setLocalScaling(btVector3(scale.x, scale.y, scale.z));
    buildAccelerator(kChunkSize);
}

void TerrainShape::Retarget(int resolution, const float* heights, const Vec3& scale) {
    // Repeats the constructor's setup in place, so holders of this shape keep a valid pointer. The
    // bounds come last because they are built from the new samples.
    initialize(resolution, resolution, heights, 1.0f, 0.0f, 1.0f, 1, PHY_FLOAT, false);
    setLocalScaling(btVector3(scale.x, scale.y, scale.z));
    buildAccelerator(kChunkSize);
}

void TerrainShape::RefreshRegion(const RectInt& samples) {
    if (m_vboundsGrid.size() == 0 || samples.IsEmpty()) return;
    const int c = m_vboundsChunkSize;
    // A chunk spans its own samples plus the first row and column of the next chunk, so a
    // sample on a chunk border also belongs to the chunk before it.
    const int x0 = std::max(samples.x, 0), z0 = std::max(samples.y, 0);
    // With chunks of 16, an edit at sample 16 starts at (16 - 1) / 16 = chunk 0, which shares that
    // sample.
    const int cxMin = x0 > 0 ? (x0 - 1) / c : 0;
    const int czMin = z0 > 0 ? (z0 - 1) / c : 0;
    const int cxMax = std::min(m_vboundsGridWidth - 1, (samples.XMax() - 1) / c);
    const int czMax = std::min(m_vboundsGridLength - 1, (samples.YMax() - 1) / c);
    for (int cz = czMin; cz <= czMax; ++cz) {
        for (int cx = cxMin; cx <= cxMax; ++cx) {
            const int xs = cx * c, zs = cz * c;
            // Starts from a real sample, so the range never includes a height the chunk lacks.
            Range r(getRawHeightFieldValue(xs, zs), getRawHeightFieldValue(xs, zs));
            for (int z = zs; z <= std::min(zs + c, m_heightStickLength - 1); ++z) {
                for (int x = xs; x <= std::min(xs + c, m_heightStickWidth - 1); ++x) {
                    const btScalar h = getRawHeightFieldValue(x, z);
                    r.min = std::min(r.min, h);
                    r.max = std::max(r.max, h);
                }
            }
            m_vboundsGrid[cx + cz * m_vboundsGridWidth] = r;
        }
    }
}

}  // namespace gb
