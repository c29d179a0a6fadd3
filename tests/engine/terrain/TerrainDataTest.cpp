/*
 * Checks terrain height, paint and detail data at three levels: blocks written straight into
 * TerrainData, the log of height edits, and terrain described inside a scene file. The direct
 * tests write a block, read it back, and look at the edit log or a clone to see what else changed.
 * The scene tests write JSON to a temporary content folder, load it through an Engine, then sample
 * the resulting terrain or match the error text. Heights are stored as fractions from 0 to 1 and
 * become world units only when multiplied by the y size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/Transform.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/terrain/TerrainData.hpp"
#include "engine/terrain/TerrainGenerator.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

// Takes rows before columns, while SetHeights and GetHeights take x before y and width before
// height. A block of w × h samples is therefore Filled(h, w, value).
Grid<float> Filled(int rows, int columns, float value) { return Grid<float>(rows, columns, 1, value); }

TEST(TerrainData, BlocksLeavingTheMapAreRefusedAndChangeNothing) {
    TerrainData data;  // 33 × 33
    ASSERT_TRUE(data.SetHeights(0, 0, Filled(33, 33, 0.25f)));
    // Read after the fill, so that only the refused writes below could move it.
    const uint64_t version = data.HeightEdits().Version();
    struct Case {
        int x, y, w, h;
    };
    // The map has indices 0 to 32, so a block fits while x + width is at most 33: 30 + 4 = 34 is
    // refused, 29 + 4 = 33 is taken.
    const Case cases[] = {
        {-1, 0, 4, 4},   // left of the map
        {0, -1, 4, 4},   // below the first row
        {30, 0, 4, 4},   // past the last column
        {0, 30, 4, 4},   // past the last row
        {0, 0, 34, 1},   // wider than the map
        {2147483647, 0, 2, 2},  // would overflow x + width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        EXPECT_FALSE(data.SetHeights(c.x, c.y, Filled(c.h, c.w, 0.9f)));
        EXPECT_FALSE(data.GetHeights(c.x, c.y, c.w, c.h).has_value());
    }
    // A refused block must not be logged either, or readers of the log would be told of a change
    // that never happened.
    EXPECT_EQ(data.HeightEdits().Version(), version);
    const auto all = data.GetHeights(0, 0, 33, 33);
    // ASSERT ends the test at the first wrong sample instead of reporting up to 1089 of them.
    for (float h : all->Values()) ASSERT_EQ(h, 0.25f);
    // The last block that still fits is taken.
    EXPECT_TRUE(data.SetHeights(29, 29, Filled(4, 4, 0.5f)));
    EXPECT_EQ(data.GetHeight(32, 32), 0.5f);
}

TEST(TerrainData, WrittenHeightsAreClampedToZeroOne) {
    TerrainData data;
    Grid<float> block(1, 5);
    // NaN needs its own case because it compares false with both limits, so a plain clamp would
    // let it through; it has to be stored as 0. The last two values are in range and must come
    // back unchanged.
    block.Values() = {-0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN(), 0.3f, 1.0f};
    ASSERT_TRUE(data.SetHeights(0, 0, block));
    EXPECT_EQ(data.GetHeights(0, 0, 5, 1)->Values(), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.3f, 1.0f}));
}

TEST(TerrainData, BlocksAreRowsAlongZByColumnsAlongX) {
    Engine engine;
    GameObject& object = engine.CreateObject("Terrain");
    auto* terrain = object.AddComponent<Terrain>();
    auto data = terrain->GetTerrainData();
    data->SetSize({32.0f, 10.0f, 32.0f});  // one world unit per sample
    Grid<float> block(2, 3);               // 2 rows (z), 3 columns (x)
    for (int r = 0; r < 2; ++r) {
        // Gives every cell its own value, 0.1 to 0.3 in row 0 and 0.4 to 0.6 in row 1, so swapped
        // axes cannot pass unnoticed.
        for (int c = 0; c < 3; ++c) block.At(r, c) = 0.1f * float(r * 3 + c + 1);
    }
    ASSERT_TRUE(data->SetHeights(4, 7, block));
    EXPECT_FLOAT_EQ(data->GetHeight(6, 7), 0.3f);  // column 4 + 2, row 7
    EXPECT_FLOAT_EQ(data->GetHeight(4, 8), 0.4f);  // column 4, row 7 + 1
    EXPECT_EQ(data->GetHeights(4, 7, 3, 2)->Values(), block.Values());
    // Column x lies along world x, row y along world z, heights scale with size y.
    object.GetTransform().SetPosition({100.0f, 5.0f, 0.0f});
    // World x 106 less the object's 100 is column 6, and z 7 is row 7: 0.3 × 10 = 3, raised by the
    // object's own y of 5.
    EXPECT_NEAR(terrain->SampleHeight({106.0f, 0.0f, 7.0f}), 5.0f + 3.0f, 1e-4f);
    // Local x 5.5 lies halfway between 0.2 and 0.3, so 0.25 × 10 = 2.5.
    EXPECT_NEAR(terrain->SampleHeight({105.5f, 0.0f, 7.0f}), 5.0f + 2.5f, 1e-4f);  // bilinear
    // The edit log names the block for the renderer.
    EXPECT_EQ(data->HeightEdits().UnionSince(data->HeightEdits().Version() - 1), (RectInt{4, 7, 3, 2}));
}

TEST(TerrainData, CloneCopiesEveryItemAndSharesOnlyAssets) {
    TerrainData source;
    source.SetHeightmapResolution(65);
    source.SetSize({200.0f, 40.0f, 150.0f});
    auto grass = std::make_shared<TerrainTexture>(TerrainTexture{"Grass", Color::White()});
    SplatPrototype layer;
    layer.texture = grass;
    // Two layers, to match the depth of 2 in the alphamap block written below.
    source.SetSplatPrototypes({layer, layer});
    source.SetAlphamapResolution(32);
    DetailPrototype detail;
    detail.prototypeTexture = grass;
    source.SetDetailPrototypes({detail});
    source.SetDetailResolution(32, 8);
    ASSERT_TRUE(source.SetDetailLayer(1, 2, 0, Grid<int>(1, 1, 1, 7)));
    ASSERT_TRUE(source.SetAlphamaps(3, 3, Grid<float>(1, 1, 2, 0.5f)));
    ASSERT_TRUE(source.SetHeights(10, 20, Filled(2, 2, 0.6f)));
    source.SetTreePrototypes({TreePrototype{0.3f, Prefab{"Tree"}}});
    source.SetTreeInstances({TreeInstance{}, TreeInstance{}});
    source.thickness = 2.0f;
    source.wavingGrassTint = Color::Black();
    int calls = 0;
    // Added after the source's own writes, so the count stays 0 unless a write to the copy reaches
    // this listener.
    source.AddHeightListener([&](const RectInt&) { ++calls; });

    auto copy = source.Clone();
    EXPECT_EQ(copy->HeightmapResolution(), 65);
    EXPECT_EQ(copy->Size(), source.Size());
    EXPECT_EQ(copy->GetHeights(0, 0, 65, 65)->Values(), source.GetHeights(0, 0, 65, 65)->Values());
    EXPECT_EQ(copy->GetAlphamaps(0, 0, 32, 32), source.GetAlphamaps(0, 0, 32, 32));
    EXPECT_EQ(copy->GetDetailLayer(0, 0, 32, 32, 0), source.GetDetailLayer(0, 0, 32, 32, 0));
    EXPECT_EQ(copy->DetailResolutionPerPatch(), 8);
    EXPECT_EQ(copy->SplatPrototypes(), source.SplatPrototypes());
    EXPECT_EQ(copy->DetailPrototypes(), source.DetailPrototypes());
    EXPECT_EQ(copy->TreePrototypes(), source.TreePrototypes());
    EXPECT_EQ(copy->TreeInstances(), source.TreeInstances());
    EXPECT_EQ(copy->thickness, 2.0f);
    EXPECT_EQ(copy->wavingGrassTint, Color::Black());
    EXPECT_EQ(copy->SplatPrototypes()[0].texture.get(), grass.get());  // the asset is shared

    // The copy's grids are its own, and the source's listeners stay with the source.
    ASSERT_TRUE(copy->SetHeights(10, 20, Filled(1, 1, 0.1f)));
    ASSERT_TRUE(copy->SetDetailLayer(1, 2, 0, Grid<int>(1, 1, 1, 0)));
    EXPECT_EQ(source.GetHeight(10, 20), 0.6f);
    EXPECT_EQ(source.GetDetailLayer(1, 2, 1, 1, 0)->At(0, 0), 7);
    EXPECT_EQ(calls, 0);
}

TEST(TerrainData, EditLogCoversEverythingSinceAVersionEvenAfterFolding) {
    TerrainEditLog log;
    log.Add({0, 0, 1, 1});
    const uint64_t seen = log.Version();
    // Adds enough entries for old ones to be folded together. The blocks run along the diagonal,
    // the last covering 200 to 201.
    for (int i = 1; i <= 200; ++i) log.Add({i, i, 1, 1});
    const RectInt missed = log.UnionSince(seen);
    // The bounds are one-sided because folding may widen the answer, for instance to take in the
    // block at 0,0 already seen, but may not leave out a later edit.
    EXPECT_LE(missed.x, 1);
    EXPECT_LE(missed.y, 1);
    EXPECT_GE(missed.XMax(), 201);
    EXPECT_GE(missed.YMax(), 201);
    EXPECT_TRUE(log.UnionSince(log.Version()).IsEmpty());
    // The newest edit must still come back as its exact rectangle.
    EXPECT_EQ(log.Since(log.Version() - 1), (std::vector<RectInt>{{200, 200, 1, 1}}));
}

class TerrainContentTest : public ::testing::Test {
protected:
    // Static state outlives the fixture, so it is cleared before each test builds its engine.
    void SetUp() override { StaticState::ResetAll(); }
    test::TempContent content;
};

TEST_F(TerrainContentTest, SceneFilesDescribeTheSiteInline) {
    // 65 samples over 64 units put one sample on each world unit, and every height is a fraction
    // of the 20-unit y size.
    content.Write("scenes/Site.json", R"({"objects": [{"name": "Ground", "tag": "Terrain", "components": [
        {"type": "Terrain", "terrainData": {"heightmapResolution": 65, "size": [64, 20, 64], "height": 0.1,
         "hills": [{"center": [16, 16], "radius": 8, "height": 0.25}],
         "flats": [{"min": [40, 0], "max": [64, 64], "height": 0.05}],
         "layers": [{"texture": "Dirt", "tint": "#806040"}, {"texture": "Dirt"}, {"texture": "Dirt", "tint": "#806040"}],
         "alphamapResolution": 64,
         "paint": [{"layer": 1, "center": [16, 16], "radius": 8, "edge": 2}]}}]}]})");
    Engine engine(ContentPaths{content.Root()});
    // The returned optional holds an error message, so empty means the scene loaded.
    ASSERT_FALSE(engine.LoadSceneNow("Site").has_value());
    auto* terrain = engine.Find("/Ground")->GetComponent<Terrain>();
    ASSERT_NE(terrain, nullptr);
    EXPECT_NEAR(terrain->SampleHeight({4, 0, 60}), 2.0f, 1e-4f);          // the base
    // A hill adds to the base: 0.1 × 20 + 0.25 × 20 = 7.
    EXPECT_NEAR(terrain->SampleHeight({16, 0, 16}), 2.0f + 5.0f, 1e-3f);  // the hill's top
    // A flat replaces the base instead of adding to it: 0.05 × 20 = 1, not 3.
    EXPECT_NEAR(terrain->SampleHeight({50, 0, 30}), 1.0f, 1e-4f);         // the flat
    const auto& layers = terrain->GetTerrainData()->SplatPrototypes();
    ASSERT_EQ(layers.size(), 3u);
    // One texture per name and tint: a second tint of a name is its own texture.
    EXPECT_EQ(layers[0].texture, layers[2].texture);
    EXPECT_NE(layers[0].texture, layers[1].texture);
    EXPECT_NEAR(layers[0].texture->tint.g, 0x60 / 255.0f, 1e-3f);
    EXPECT_EQ(layers[1].texture->tint, Color::White());
    // The painted circle is on layer 1, blended over its edge; elsewhere layer 0 stays.
    const auto weights = terrain->GetTerrainData()->GetAlphamaps(0, 0, 64, 64);
    EXPECT_FLOAT_EQ(weights->At(16, 16, 1), 1.0f);
    EXPECT_FLOAT_EQ(weights->At(16, 16, 0), 0.0f);
    // Column 24 is 8 units from the centre at 16, where the circle's radius ends, so both layers
    // share the cell and their weights still sum to 1.
    EXPECT_FLOAT_EQ(weights->At(16, 24, 0) + weights->At(16, 24, 1), 1.0f);
    EXPECT_GT(weights->At(16, 24, 1), 0.0f);
    EXPECT_LT(weights->At(16, 24, 1), 1.0f);
    EXPECT_FLOAT_EQ(weights->At(50, 50, 0), 1.0f);
}

TEST_F(TerrainContentTest, BrokenDescriptionsAreRefusedWithThePointer) {
    struct Case {
        const char* description;
        // Matched as a part of the message, so the text around it is free to differ.
        const char* expected;
    };
    // The misspelt "hieght" is deliberate: an unknown key must be an error, not silently ignored.
    const Case cases[] = {
        {R"({"heightmapResolution": 100})", "/heightmapResolution: must be 2^n + 1"},
        {R"({"size": [10, 0, 10]})", "/size: every side must be greater than 0"},
        {R"({"hills": [{"radius": "big"}]})", "/hills/0/radius: expected a number above 0, found a string"},
        {R"({"flats": [{"min": [1, 2], "hieght": 3}]})", "/flats/0/hieght: unknown key"},
        {R"({"trees": [{"prefab": "NoSuchTree"}]})", "/trees/0/prefab: no template named"},
        {R"({"layers": [{}], "paint": [{"layer": 3, "center": [1, 1], "radius": 2}]})", "/paint/0/layer: no texture layer 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        content.Write("scenes/Bad.json", std::string(R"({"objects": [{"name": "Ground", "components": [
            {"type": "Terrain", "terrainData": )") + c.description + "}]}]}");
        // A new engine for each case, so an object found below could only come from this load.
        Engine engine(ContentPaths{content.Root()});
        const auto error = engine.LoadSceneNow("Bad");
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.expected), std::string::npos) << *error;
        // A refused description must not leave a half-built object in the scene.
        EXPECT_EQ(engine.Find("/Ground"), nullptr);
    }
}

}  // namespace
}  // namespace gb
