/*
 * Samples a heightmap at a regular step to make a grid mesh, and later recomputes just the
 * vertices around an edit. Build and Update derive the same step and side from the data and share
 * VertexAt, so a refreshed vertex equals a freshly built one. Vertices are stored row by row, and
 * Update depends on that order.
 */
#include "render/TerrainMeshBuilder.hpp"

#include <algorithm>

namespace gb {

int TerrainMeshBuilder::Step(const TerrainData& data) {
    const int cells = data.HeightmapResolution() - 1;
    // A map of 1025 samples has 1024 cells: steps 1 and 2 give 1025 and 513 vertices, and step 4
    // gives 257, which fits.
    int step = 1;
    while (cells / step + 1 > kMaxSide) step *= 2;  // resolutions are 2^n + 1, so steps divide evenly
    return step;
}

int TerrainMeshBuilder::Side(const TerrainData& data) { return (data.HeightmapResolution() - 1) / Step(data) + 1; }

MeshVertex TerrainMeshBuilder::VertexAt(const TerrainData& data, int column, int row) {
    const Vec3 scale = data.HeightmapScale();
    const float cells = float(data.HeightmapResolution() - 1);
    const float u = float(column) / cells, v = float(row) / cells;
    MeshVertex out;
    // Column and row are heightmap samples, not mesh indices, so callers multiply by the step
    // first.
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
    for (int r = 0; r + 1 < side; ++r) {
        for (int c = 0; c + 1 < side; ++c) {
            const uint32_t a = uint32_t(r * side + c), b = a + 1, d = a + uint32_t(side), e = d + 1;
            // Counter-clockwise seen from above (+y): a, d, e and a, e, b.
            m.Triangle(a, d, e);
            m.Triangle(a, e, b);
        }
    }
    return m;
}

TerrainMeshBuilder::RowRange TerrainMeshBuilder::Update(const TerrainData& data, const RectInt& region, MeshData& mesh) {
    const int step = Step(data), side = Side(data);
    // A vertex count that does not match the layout leaves the mesh untouched and returns an empty
    // range.
    if (region.IsEmpty() || mesh.vertices.size() != size_t(side) * size_t(side)) return {};
    // One sample more on each side: the normals there read the edited heights.
    const int x0 = std::max(region.x - 1, 0), x1 = std::min(region.XMax(), data.HeightmapResolution() - 1);
    const int y0 = std::max(region.y - 1, 0), y1 = std::min(region.YMax(), data.HeightmapResolution() - 1);
    // The first row rounds down and the last rounds up to take in the vertices around the edit.
    // With step 4, samples 5 to 10 give rows 1 to 3.
    RowRange rows{y0 / step, std::min((y1 + step - 1) / step, side - 1)};
    const int c0 = x0 / step, c1 = std::min((x1 + step - 1) / step, side - 1);
    for (int r = rows.first; r <= rows.last; ++r) {
        for (int c = c0; c <= c1; ++c) mesh.vertices[size_t(r) * size_t(side) + size_t(c)] = VertexAt(data, c * step, r * step);
    }
    return rows;
}

}  // namespace gb
