/*
 * Turns a heightmap into a grid mesh whose indices are grouped by chunk, at full and at half
 * detail. Step and Side choose the grid, and VertexAt fills one vertex for both Build and Update,
 * so an edited vertex matches a freshly built one. Chunks computes the index ranges from the side
 * alone, and Build has to emit triangles in exactly that order. Update rewrites vertices in place
 * and leaves the indices as they are.
 */
#include "render/TerrainMeshBuilder.hpp"

#include <algorithm>

namespace gb {

// Doubles the spacing until the grid fits kMaxSide vertices a side. With a limit of 257, for
// example, a resolution of 513 has 512 cells: step 1 gives 513 vertices, step 2 gives 257 and is
// kept.
int TerrainMeshBuilder::Step(const TerrainData& data) {
    const int cells = data.HeightmapResolution() - 1;
    int step = 1;
    while (cells / step + 1 > kMaxSide) step *= 2;  // resolutions are 2^n + 1, so steps divide evenly
    return step;
}

int TerrainMeshBuilder::Side(const TerrainData& data) { return (data.HeightmapResolution() - 1) / Step(data) + 1; }

MeshVertex TerrainMeshBuilder::VertexAt(const TerrainData& data, int column, int row) {
    const Vec3 scale = data.HeightmapScale();
    const float cells = float(data.HeightmapResolution() - 1);
    // Divided by the full-resolution cell count, not the mesh's, so u and v run from 0 to 1
    // whatever the step.
    const float u = float(column) / cells, v = float(row) / cells;
    MeshVertex out;
    out.position = {float(column) * scale.x, data.GetHeight(column, row) * data.Size().y, float(row) * scale.z};
    out.normal = data.GetInterpolatedNormal(u, v);
    out.uv = {u, v};
    return out;
}

MeshData TerrainMeshBuilder::Build(const TerrainData& data) {
    MeshData m;
    const int step = Step(data), side = Side(data);
    m.vertices.reserve(size_t(side) * size_t(side));
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) m.vertices.push_back(VertexAt(data, c * step, r * step));
    }
    m.indices.reserve(size_t(side - 1) * size_t(side - 1) * 6);
    const std::vector<Chunk> chunks = Chunks(side);
    // All full-detail chunks come first, then all coarse ones, which is the order Chunks counts
    // firstIndex and coarseFirstIndex in.
    for (int stride : {1, 2}) {
        for (const Chunk& chunk : chunks) {
            // A chunk with an odd width or height cannot be walked in twos without passing its
            // edge, so it repeats its full detail. The test must agree with `halves` in Chunks, or
            // every later coarse range would be off.
            const int s = (chunk.column1 - chunk.column0) % stride == 0 && (chunk.row1 - chunk.row0) % stride == 0 ? stride : 1;
            for (int r = chunk.row0; r < chunk.row1; r += s) {
                for (int c = chunk.column0; c < chunk.column1; c += s) {
                    // With side 5, row 1, column 2 and s = 1, the corners are a = 7, b = 8, d = 12
                    // and e = 13.
                    const uint32_t a = uint32_t(r * side + c), b = a + uint32_t(s), d = a + uint32_t(s * side), e = d + uint32_t(s);
                    // Counter-clockwise seen from above (+y): a, d, e and a, e, b.
                    m.Triangle(a, d, e);
                    m.Triangle(a, e, b);
                }
            }
        }
    }
    return m;
}

std::vector<TerrainMeshBuilder::Chunk> TerrainMeshBuilder::Chunks(int side) {
    std::vector<Chunk> chunks;
    size_t first = 0;
    for (int r = 0; r + 1 < side; r += kChunkCells) {
        for (int c = 0; c + 1 < side; c += kChunkCells) {
            Chunk k;
            k.column0 = c;
            k.row0 = r;
            k.column1 = std::min(c + kChunkCells, side - 1);
            k.row1 = std::min(r + kChunkCells, side - 1);
            k.firstIndex = first;
            k.indexCount = size_t(k.column1 - k.column0) * size_t(k.row1 - k.row0) * 6;
            first += k.indexCount;
            chunks.push_back(k);
        }
    }
    for (Chunk& k : chunks) {
        const int w = k.column1 - k.column0, h = k.row1 - k.row0;
        const bool halves = w % 2 == 0 && h % 2 == 0;
        k.coarseFirstIndex = first;
        // A chunk of 32 by 32 cells has 32 * 32 * 6 = 6144 full indices and 16 * 16 * 6 = 1536
        // coarse ones.
        k.coarseIndexCount = halves ? size_t(w / 2) * size_t(h / 2) * 6 : k.indexCount;
        first += k.coarseIndexCount;
    }
    return chunks;
}

TerrainMeshBuilder::RowRange TerrainMeshBuilder::Update(const TerrainData& data, const RectInt& region, MeshData& mesh) {
    const int step = Step(data), side = Side(data);
    // A mesh of another size was built from a different grid, so its vertices cannot be addressed
    // by this side and it is left untouched.
    if (region.IsEmpty() || mesh.vertices.size() != size_t(side) * size_t(side)) return {};
    // One sample more on each side: the normals there read the edited heights.
    const int x0 = std::max(region.x - 1, 0), x1 = std::min(region.XMax(), data.HeightmapResolution() - 1);
    const int y0 = std::max(region.y - 1, 0), y1 = std::min(region.YMax(), data.HeightmapResolution() - 1);
    // Samples become mesh rows rounded outward, both ends included: with step 4, samples 5 to 10
    // give rows 1 to 3, which span samples 4 to 12.
    RowRange rows{y0 / step, std::min((y1 + step - 1) / step, side - 1)};
    const int c0 = x0 / step, c1 = std::min((x1 + step - 1) / step, side - 1);
    for (int r = rows.first; r <= rows.last; ++r) {
        for (int c = c0; c <= c1; ++c) mesh.vertices[size_t(r) * size_t(side) + size_t(c)] = VertexAt(data, c * step, r * step);
    }
    return rows;
}

}  // namespace gb
