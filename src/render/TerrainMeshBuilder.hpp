#pragma once

#include "engine/terrain/RectInt.hpp"
#include "engine/terrain/TerrainData.hpp"
#include "render/MeshData.hpp"

#include <vector>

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
    /// Cells along one side of a chunk: the triangles are laid out chunk by chunk, so each
    /// chunk is one run of indices the renderer can leave out when no camera sees it. Each chunk
    /// has a second, coarse run over every other vertex for when it is far away.
    static constexpr int kChunkCells = 64;
    /// One chunk: its fine and coarse runs of indices and the vertex columns and rows it spans.
    struct Chunk {
        size_t firstIndex = 0;
        size_t indexCount = 0;
        size_t coarseFirstIndex = 0;
        size_t coarseIndexCount = 0;
        int column0 = 0, row0 = 0, column1 = 0, row1 = 0;
    };
    /// The chunks of a mesh of `side` × `side` vertices, in the order Build lays them out: the
    /// fine runs of every chunk, then the coarse ones in the same order.
    static std::vector<Chunk> Chunks(int side);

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
