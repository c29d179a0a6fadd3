/*
 * Edits a small patch of terrain heights and checks that updating the mesh in place gives the same
 * vertices as building it anew. It also checks that the reported row range covers the edit without
 * growing much beyond it, and that rows outside it keep their positions.
 */
#include <gtest/gtest.h>

#include "render/TerrainMeshBuilder.hpp"

namespace gb {
namespace {

TEST(TerrainMeshBuilderTest, RegionUpdateMatchesARebuildAndTouchesOnlyNearbyRows) {
    for (int resolution : {65, 1025}) {  // one vertex per sample, and a sampled-down mesh
        SCOPED_TRACE(resolution);
        TerrainData data;
        data.SetHeightmapResolution(resolution);
        data.SetSize({200.0f, 20.0f, 100.0f});
        MeshData mesh = TerrainMeshBuilder::Build(data);
        const int side = TerrainMeshBuilder::Side(data);
        ASSERT_EQ(mesh.vertices.size(), size_t(side) * size_t(side));
        const MeshData before = mesh;

        const int x = resolution / 2, y = resolution / 4;
        ASSERT_TRUE(data.SetHeights(x, y, Grid<float>(8, 8, 1, 0.5f)));
        const auto rows = TerrainMeshBuilder::Update(data, {x, y, 8, 8}, mesh);

        const MeshData fresh = TerrainMeshBuilder::Build(data);
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            ASSERT_EQ(mesh.vertices[i].position, fresh.vertices[i].position) << i;
            ASSERT_EQ(mesh.vertices[i].normal, fresh.vertices[i].normal) << i;
        }
        const int step = TerrainMeshBuilder::Step(data);
        // The range takes in a neighbour on either side, since a normal depends on the heights
        // around it. At resolution 65 the step is 1 and y is 16, so the range must reach from row
        // 15 to row 24 and may hold at most 12 rows.
        EXPECT_LE(rows.first, (y - 1) / step);
        EXPECT_GE(rows.last, (y + 8) / step);
        EXPECT_LE(rows.last - rows.first + 1, 8 / step + 4) << "more rows than the edit needs";
        for (int r = 0; r < side; ++r) {
            if (r >= rows.first && r <= rows.last) continue;
            for (int c = 0; c < side; ++c)
                ASSERT_EQ(mesh.vertices[size_t(r * side + c)].position, before.vertices[size_t(r * side + c)].position);
        }
        EXPECT_FLOAT_EQ(fresh.vertices.back().position.x, 200.0f);
        EXPECT_FLOAT_EQ(fresh.vertices.back().position.z, 100.0f);
    }
}

}  // namespace
}  // namespace gb
