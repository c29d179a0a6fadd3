/*
 * Checks that patching a terrain shape after each edit gives the same chunk height bounds as
 * rebuilding it whole. Six blocks of random heights are written to the data, each followed by a
 * refresh of just its own rectangle. The resulting bounds are copied, the shape is rebuilt, and
 * both sets are compared exactly.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/terrain/TerrainData.hpp"
#include "engine/terrain/TerrainShape.hpp"

namespace gb {
namespace {

TEST(TerrainShape, RefreshingEditedRegionsMatchesRebuildingAllRayBounds) {
    TerrainData data;
    data.SetHeightmapResolution(129);
    TerrainShape shape(129, data.HeightsData(), data.HeightmapScale());
    ASSERT_EQ(shape.ChunksX(), 9);  // 128 cells in chunks of 16, plus the last row of samples
    std::mt19937 random(7);
    // Blocks on chunk borders, in corners, across several chunks and single samples.
    const RectInt edits[] = {{16, 16, 1, 1}, {0, 0, 3, 3}, {126, 126, 3, 3}, {30, 40, 20, 5}, {64, 0, 1, 129}, {47, 95, 2, 2}};
    std::vector<std::pair<float, float>> partial;
    for (const RectInt& e : edits) {
        // Grid takes rows before columns, the reverse of the rectangle's order: {64, 0, 1, 129}
        // becomes 129 rows of one sample.
        Grid<float> block(e.height, e.width);
        for (float& h : block.Values()) h = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
        ASSERT_TRUE(data.SetHeights(e.x, e.y, block));
        shape.RefreshRegion(e);
    }
    for (int cz = 0; cz < shape.ChunksZ(); ++cz) {
        // Copied before RefreshAll replaces the bounds, in the same order that i counts through
        // below.
        for (int cx = 0; cx < shape.ChunksX(); ++cx) partial.emplace_back(shape.ChunkBounds(cx, cz).min, shape.ChunkBounds(cx, cz).max);
    }
    shape.RefreshAll();
    size_t i = 0;
    for (int cz = 0; cz < shape.ChunksZ(); ++cz) {
        for (int cx = 0; cx < shape.ChunksX(); ++cx, ++i) {
            SCOPED_TRACE(testing::Message() << "chunk " << cx << "," << cz);
            EXPECT_EQ(partial[i].first, shape.ChunkBounds(cx, cz).min);
            EXPECT_EQ(partial[i].second, shape.ChunkBounds(cx, cz).max);
        }
    }
}

}  // namespace
}  // namespace gb
