#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/terrain/TerrainData.hpp"
#include "game/effects/WetConcrete.hpp"

namespace gb {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// A 32 × 32 m terrain, one blend-map texel per metre: grass, wet concrete and, in the strip of
// columns 10–13, dry concrete.
struct PourSite {
    Engine engine;
    GameObject& ground = engine.CreateObject("Ground");
    Terrain* terrain = ground.AddComponent<Terrain>();
    WetConcrete* wet = nullptr;

    PourSite() {
        auto data = terrain->GetTerrainData();
        data->SetHeightmapResolution(33);
        data->SetSize({32.0f, 10.0f, 32.0f});
        data->SetSplatPrototypes(std::vector<SplatPrototype>(3));
        data->SetAlphamapResolution(32);
        Grid<float> bed(32, 4, 3, 0.0f);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 4; ++x) bed.At(y, x, 2) = 1.0f;
        data->SetAlphamaps(10, 0, bed);
        wet = ground.AddComponent<WetConcrete>();
        wet->wetLayer = 1;
        wet->dryLayer = 2;
        wet->setSeconds = 4.0f;
        engine.RunFrames(2, kStep);
    }
    float Weight(int x, int y, int layer) const { return terrain->GetTerrainData()->GetAlphamaps(x, y, 1, 1)->At(0, 0, layer); }
    void Pour(int x, int y) {
        Grid<float> raised(2, 2, 1, 0.2f);
        terrain->GetTerrainData()->SetHeights(x, y, raised);
    }
};

}  // namespace

// A raise on the concrete bed turns its texels wet within a quarter second; the grass beside it and the rest of
// the bed stay as they were; the wet texels dry back over the set time, every weight summing to 1.
TEST(WetConcrete, PouredTerrainTexelsAreWetUntilTheySet) {
    PourSite site;
    site.Pour(11, 5);
    site.Pour(8, 20);  // on the grass: no concrete to wet
    site.engine.RunFrames(16, kStep);  // the blend map follows within a step of WetConcrete::kTerrainStep
    EXPECT_FLOAT_EQ(site.Weight(11, 5, 1), 1.0f);
    EXPECT_FLOAT_EQ(site.Weight(11, 5, 2), 0.0f);
    EXPECT_FLOAT_EQ(site.Weight(11, 25, 2), 1.0f) << "the bed away from the pour stays dry";
    EXPECT_FLOAT_EQ(site.Weight(8, 20, 0), 1.0f) << "grass does not turn to concrete";
    EXPECT_FLOAT_EQ(site.wet->Wetness(), 1.0f);

    site.engine.RunFrames(120, kStep);  // half the set time
    EXPECT_NEAR(site.Weight(11, 5, 1), 0.5f, 0.08f);
    EXPECT_NEAR(site.Weight(11, 5, 1) + site.Weight(11, 5, 2), 1.0f, 1e-5f);

    site.engine.RunFrames(150, kStep);
    EXPECT_FLOAT_EQ(site.Weight(11, 5, 1), 0.0f);
    EXPECT_FLOAT_EQ(site.Weight(11, 5, 2), 1.0f);
    EXPECT_FLOAT_EQ(site.wet->Wetness(), 0.0f);
}

// A tool that swaps in its own copy of the data set (as the terrain tools do at start) is
// followed: pours on the copy are wet too.
TEST(WetConcrete, FollowsACopiedDataSet) {
    PourSite site;
    site.terrain->terrainData = std::make_shared<TerrainData>(*site.terrain->GetTerrainData());
    site.engine.RunFrames(1, kStep);
    site.Pour(12, 9);
    site.engine.RunFrames(16, kStep);
    EXPECT_FLOAT_EQ(site.Weight(12, 9, 1), 1.0f);
}

// A wall rising out of its form shows the wet colour while it moves and its own colour once
// the set time has passed after it stopped.
TEST(WetConcrete, ARisingShapeIsDarkUntilItSets) {
    Engine engine;
    GameObject& wall = engine.CreateObject("Wall");
    auto* body = wall.AddComponent<MeshRenderer>();
    body->color = {0.7f, 0.7f, 0.68f, 1.0f};
    auto* wet = wall.AddComponent<WetConcrete>();
    wet->wetColor = {0.4f, 0.4f, 0.38f, 1.0f};
    wet->setSeconds = 2.0f;
    engine.RunFrames(5, kStep);
    EXPECT_EQ(body->color, (Color{0.7f, 0.7f, 0.68f, 1.0f})) << "standing still, it is set";

    for (int i = 0; i < 30; ++i) {
        wall.GetTransform().SetLocalPosition({0.0f, -1.0f + 0.02f * float(i), 0.0f});
        engine.RunFrames(1, kStep);
    }
    EXPECT_EQ(body->color, wet->wetColor);
    engine.RunFrames(60, kStep);
    EXPECT_NEAR(body->color.r, 0.55f, 0.02f);
    engine.RunFrames(90, kStep);
    EXPECT_EQ(body->color, (Color{0.7f, 0.7f, 0.68f, 1.0f}));
}

}  // namespace gb
