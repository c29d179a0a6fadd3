#pragma once

#include "engine/terrain/RectInt.hpp"
#include "engine/terrain/TerrainData.hpp"
#include "render/MeshData.hpp"

namespace gb {

/// Turns a terrain's heightmap into a grid mesh in the terrain's local space (corner at the
/// origin) and refreshes only the rows an edit touched.
class TerrainMeshBuilder {
public:
    /// Most vertices along one side; finer heightmaps are sampled every few samples.
    static constexpr int kMaxSide = 257;

    /// Heightmap samples between neighbouring vertices.
    static int Step(const TerrainData& data);
    /// Vertices along one side.
    static int Side(const TerrainData& data);
    /// The whole mesh. Texture coordinates run 0..1 over the map (for the blend map).
    static MeshData Build(const TerrainData& data);

    /// The vertex rows [first, last] of the mesh that an edit of `region` (heightmap samples)
    /// changes, normals of the neighbours included.
    struct RowRange {
        int first = 0;
        int last = -1;
        bool IsEmpty() const { return last < first; }
    };
    /// Rewrites the vertices of those rows in `mesh` (built by Build for the same layout) and
    /// returns the rows.
    static RowRange Update(const TerrainData& data, const RectInt& region, MeshData& mesh);

private:
    static MeshVertex VertexAt(const TerrainData& data, int column, int row);
};

}  // namespace gb
