/*
 * Runs the digging, concrete and crane tools on a small flat terrain and checks both what they do
 * to the heights and how they fill the hub's objective bar. `MakeTool` builds a machine over the
 * ground and `Frame` keeps it moving, so a test counts working frames until the bar is full.
 * Heights are stored as a share of the terrain's 600 units, and brush positions are turned into
 * samples of a 513 × 513 grid. Tools edit a clone of the terrain data, while `authored` keeps the
 * original for comparison. The last test covers the cloner alone, without an engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/terrain/TerrainCollider.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/terrain/TerrainDataCloner.hpp"
#include "game/terrain/TerrainTool.hpp"
#include "game/terrain/TerrainToolConcrete.hpp"
#include "game/terrain/TerrainToolCrane.hpp"

namespace gb {
namespace {

constexpr float kStep = 0.02f;

/// The hub with its objective bar and label, a 513² terrain of 500 × 600 × 500 at the origin
/// tagged "Terrain", and tools made on demand.
class TerrainToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
        // Held by pointer so that `Rebuild` can replace the whole engine in the middle of a test.
        engine = std::make_unique<Engine>();
        PlayerPrefs::SetInt("C_Level", 4);
        GameObject& hubObject = engine->CreateObject("Hub");
        hub = hubObject.AddComponent<GamePlayScript>();
        hub->LevelTime.assign(26, 200.0f);
        bar = engine->CreateObject("Bar").AddComponent<Image>();
        bar->SetFillAmount(0.0f);
        hub->Stonefiller = bar;
        hub->PercentText = engine->CreateObject("Percent").AddComponent<Text>();
        GameObject& ground = engine->CreateObject("Ground");
        ground.tag = "Terrain";
        terrain = ground.AddComponent<Terrain>();
        // Taken before a tool exists, since a tool's start swaps in a clone. Changes a test makes
        // here before `MakeTool` are therefore part of that clone.
        authored = terrain->GetTerrainData();
        authored->SetHeightmapResolution(513);
        authored->SetSize({500.0f, 600.0f, 500.0f});
        ASSERT_TRUE(authored->SetHeights(0, 0, Grid<float>(513, 513, 1, 0.01f)));  // 6 units high
        ground.AddComponent<TerrainCollider>();
        hub->_SandTerrain = terrain;
    }
    void TearDown() override {
        // The engine goes before the statics are reset, so its objects are gone by the time the
        // state they share is cleared.
        engine.reset();
        StaticState::ResetAll();
    }
    // Gives a later case a fresh bar, terrain and `GameComplete`. Earlier tool references end with
    // the old engine, so call `MakeTool` again before the next `Frame`, which also gives `moving`
    // its new body.
    void Rebuild() {
        TearDown();
        SetUp();
    }

    /// A tool on a body moving at `speed` along x, its dig point `height` above the ground at
    /// (x, z), with a trigger box reaching down to the ground.
    template <class Tool>
    Tool& MakeTool(float x, float z, float speed, float height = 1.0f, float ground = 6.0f, float increment = 1.0e-6f) {
        GameObject& machine = engine->CreateObject("Bucket");
        machine.GetTransform().SetPosition(Vec3(x, ground + height, z));
        auto* body = machine.AddComponent<Rigidbody>();
        body->useGravity = false;
        auto* trigger = machine.AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        // With the default height of 1 the box is 3 tall and centred at 7, so it spans 5.5 to 8.5
        // and dips half a unit into ground at 6.
        trigger->size = Vec3(1.0f, 2.0f * height + 1.0f, 1.0f);
        GameObject& dig = engine->CreateObject("DigPoint", &machine.GetTransform());
        Tool* tool = machine.AddComponent<Tool>();
        tool->DigPoint = &dig;
        tool->hpoint = &dig;
        tool->_rb = body;
        tool->targetTerrain = terrain;
        tool->range = 3.0f;
        tool->areaOfEffectSize = 6;
        // The default is tiny, so long runs barely lower the ground and the trigger keeps touching
        // it.
        tool->effectIncrement = increment;
        // Lets the tool start, and so clone the terrain, before the test begins counting. The
        // speed is applied only from the next `Frame` on.
        engine->Frame(kStep);
        moving = body;
        speedX = speed;
        return *tool;
    }

    /// One frame with the machine kept at its speed (a lone body would fall asleep).
    void Frame() {
        if (moving) moving->SetVelocity(Vec3(speedX, 0.0f, 0.0f));
        engine->Frame(kStep);
    }

    std::unique_ptr<Engine> engine;
    GamePlayScript* hub = nullptr;
    Image* bar = nullptr;
    Terrain* terrain = nullptr;
    std::shared_ptr<TerrainData> authored;
    // The body made last: `Frame` drives this one only.
    Rigidbody* moving = nullptr;
    float speedX = 0.0f;
};

TEST_F(TerrainToolsTest, BrushPlacementTruncatesMinusHalfTheSideAndMovesEverySampleBySmoothedStep) {
    TerrainTool& tool = MakeTool<TerrainTool>(100.0f, 250.0f, 0.0f);
    tool.SetEditValues(nullptr);
    // Set by hand, and no frame follows that could change it, so edits here move heights by half
    // the step given: 0.004 lowers by 0.002.
    engine->GetTime().smoothDeltaTime = 0.5f;
    struct Case {
        Vec3 at;
        int side;
        int x, y;  // expected block origin
    };
    // 100 → sample 102.6, 250 → 256.5 (W and H, not W − 1); odd sides centre on the sample.
    for (const Case c : {Case{{100, 5, 250}, 6, 99, 253}, Case{{100, 5, 250}, 5, 100, 254}, Case{{0.5f, 0, 0.5f}, 1, 0, 0},
                         Case{{-0.5f, 0, 250}, 2, -1, 255}}) {
        tool.areaOfEffectSize = c.side;
        const auto origin = tool.BrushOrigin(*terrain, c.at);
        // An origin off the map is still returned; refusing such a block is left to the edits.
        ASSERT_TRUE(origin);
        EXPECT_EQ(origin->first, c.x) << c.side;
        EXPECT_EQ(origin->second, c.y) << c.side;
    }

    tool.areaOfEffectSize = 6;
    const auto data = terrain->GetTerrainData();
    ASSERT_TRUE(tool.LowerTerrain(*terrain, Vec3(100, 5, 250), 0.004f));
    // The block covers samples 99 to 104, so the loop also looks at one neighbour or more on each
    // side.
    for (int x = 98; x <= 105; ++x) {
        const bool inside = x >= 99 && x <= 104;
        EXPECT_FLOAT_EQ(data->GetHeight(x, 256), inside ? 0.01f - 0.5f * 0.004f : 0.01f) << x;
    }
    EXPECT_FLOAT_EQ(data->GetHeight(101, 253), 0.008f);
    // Rows run from 253 to 258, so 259 is the first one left alone.
    EXPECT_FLOAT_EQ(data->GetHeight(101, 259), 0.01f);
    ASSERT_TRUE(tool.RaiseTerrain(*terrain, Vec3(100, 5, 250), 0.008f));
    // 0.008 left by the lowering, plus half of 0.008, makes 0.012.
    EXPECT_FLOAT_EQ(data->GetHeight(101, 256), 0.012f);
    ASSERT_TRUE(tool.FlattenTerrain(*terrain, Vec3(100, 5, 250), 0.25f));
    // Flattening writes the target height outright, without scaling by time.
    EXPECT_FLOAT_EQ(data->GetHeight(104, 258), 0.25f);
    // The result is a share of the terrain's height, not the 150 units it stands for.
    EXPECT_FLOAT_EQ(tool.SampleHeight(*terrain, Vec3(100, 5, 250)), 0.25f);

    // A block that would leave the map changes nothing.
    const auto before = data->GetHeights(0, 0, 8, 8);
    // 1.026 − 3 truncates to −1, off the low edge. The next call starts at 509 and would need
    // samples up to 514, past the last one at 512.
    EXPECT_FALSE(tool.LowerTerrain(*terrain, Vec3(1.0f, 5, 1.0f), 0.004f));
    EXPECT_FALSE(tool.LowerTerrain(*terrain, Vec3(499.9f, 5, 250), 0.004f));
    EXPECT_EQ(data->GetHeights(0, 0, 8, 8)->Values(), before->Values());
    // The authored data set was cloned at start and never edited.
    EXPECT_NE(data, authored);
    EXPECT_FLOAT_EQ(authored->GetHeight(101, 256), 0.01f);
}

TEST_F(TerrainToolsTest, DiggingBarCompletesOnTheStepTheSinglePrecisionSumReachesOne) {
    struct Case {
        float fillerVal;
        int completesOn;  // working frame
    };
    // 33 × 0.03 = 0.99 falls short, so frame 34 completes. A hundred single-precision additions of
    // 0.01 end just below 1, so that case needs frame 101.
    for (const Case c : {Case{0.03f, 34}, Case{0.01f, 101}}) {
        SCOPED_TRACE(c.fillerVal);
        Rebuild();
        TerrainTool& tool = MakeTool<TerrainTool>(250.0f, 250.0f, 1.0f);
        tool.fillerVal = c.fillerVal;
        int frames = 0;
        // The cap ends the loop if the tool never completes, and the frame count then fails the
        // test.
        while (!tool.IsComplete() && frames < 200) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.completesOn);
        EXPECT_TRUE(GamePlayScript::GameComplete);
        // For 0.03 the plain sum would be 1.02, yet the label stops at 100.
        EXPECT_EQ(hub->PercentText->GetText(), "100.0");
        // Done: no more digging and no more bar.
        const float dug = terrain->GetTerrainData()->GetHeight(257, 256);
        // Any value below full would do; a tool still at work would move it.
        bar->SetFillAmount(0.5f);
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(bar->GetFillAmount(), 0.5f);
        EXPECT_EQ(terrain->GetTerrainData()->GetHeight(257, 256), dug);
    }
}

TEST_F(TerrainToolsTest, ToolsWorkOnlyWhenTheirConditionsHold) {
    // Standing still: the digger neither digs nor fills.
    TerrainTool& still = MakeTool<TerrainTool>(250.0f, 250.0f, 0.05f);
    still.fillerVal = 0.1f;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(still.IsTouchingTerrain());
    EXPECT_EQ(bar->GetFillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(terrain->GetTerrainData()->GetHeight(257, 256), 0.01f);

    // Over a slab (not the terrain): the digger does nothing, the concrete tool raises the ground.
    Rebuild();
    GameObject& slab = engine->CreateObject("Slab");
    // The slab spans 6.1 to 6.3, between the ground at 6 and the dig point at 7, and is wide
    // enough that the moving machine stays over it.
    slab.GetTransform().SetPosition(Vec3(250.0f, 6.2f, 250.0f));
    slab.AddComponent<BoxCollider>()->size = Vec3(20.0f, 0.2f, 20.0f);
    TerrainTool& digger = MakeTool<TerrainTool>(250.0f, 250.0f, 1.0f);
    digger.fillerVal = 0.1f;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(bar->GetFillAmount(), 0.0f);
    // Removed so that only the concrete tool can move the bar or the ground from here on.
    engine->Destroy(digger.GetGameObject());
    TerrainToolConcrete& pour = MakeTool<TerrainToolConcrete>(250.0f, 250.0f, 1.0f);
    pour.fillerVal = 0.25f;
    int frames = 0;
    while (!pour.IsComplete() && frames < 20) {
        Frame();
        ++frames;
    }
    // 0.25 is exact in binary, so four additions reach 1 with no rounding.
    EXPECT_EQ(frames, 4);
    EXPECT_GT(terrain->GetTerrainData()->GetHeight(257, 256), 0.01f);
    EXPECT_TRUE(GamePlayScript::GameComplete);
}

TEST_F(TerrainToolsTest, CraneBucketAdvancesTheBarByTheSampledHeightOnlyWhenItChanges) {
    // Samples 240 to 269 surround the brush at 256, and 0.5 × 600 = 300 is the ground height
    // passed to `MakeTool`. This must come first, so that the tool's clone contains it.
    ASSERT_TRUE(authored->SetHeights(240, 240, Grid<float>(30, 30, 1, 0.5f)));
    hub->_SandTerrain = terrain;
    TerrainToolCrane& bucket = MakeTool<TerrainToolCrane>(250.0f, 250.0f, 0.0f, 1.0f, 300.0f, 0.0f);
    // The sand terrain comes from the hub.
    EXPECT_EQ(bucket.targetTerrain.Get(), terrain);
    // Resting without digging: the height never changes after the first frame.
    for (int i = 0; i < 5; ++i) engine->Frame(kStep);
    ASSERT_TRUE(bucket.IsTouchingTerrain());
    // First working frame: 0 → 0.5 changes, so 0.5 / 250 = 0.002; then nothing more.
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), 0.002f);
    EXPECT_EQ(hub->PercentText->GetText(), "0.2");

    bucket.effectIncrement = 0.0005f;  // digging: each frame the height drops, so each adds
    float expected = bar->GetFillAmount();
    for (int i = 0; i < 5; ++i) {
        engine->Frame(kStep);
        const float h = terrain->GetTerrainData()->GetHeight(256, 256);
        // The tool adds the height it samples after digging, so reading the terrain once the frame
        // is over gives the same number. Each step is a little under 0.002 as the ground sinks.
        expected += h / 250.0f;
        EXPECT_FLOAT_EQ(bar->GetFillAmount(), expected);
        // Keeps the last sampled height, against which the next frame decides whether anything
        // changed.
        EXPECT_FLOAT_EQ(bucket.tempHeight, h);
    }
    bar->SetFillAmount(1.0f);
    for (int i = 0; i < 5; ++i) engine->Frame(kStep);
    EXPECT_FALSE(GamePlayScript::GameComplete);  // the crane tool never ends the level
}

TEST(TerrainDataClonerTest, CopiesEveryGridAndRecordAndSharesOnlyAssets) {
    TerrainData source;
    source.SetHeightmapResolution(65);
    source.SetSize({200.0f, 40.0f, 150.0f});
    source.SetDetailResolution(32, 64);
    SplatPrototype sand;
    // Values unlike the defaults, here and below, so a field the cloner skipped would show up as a
    // difference.
    sand.tileSize = Vec2(7.0f);
    source.SetSplatPrototypes({sand, SplatPrototype{}});
    DetailPrototype grass;
    grass.maxHeight = 3.0f;
    source.SetDetailPrototypes({grass});
    ASSERT_TRUE(source.SetDetailLayer(0, 0, 0, Grid<int>(2, 2, 1, 5)));
    ASSERT_TRUE(source.SetHeights(3, 4, Grid<float>(1, 1, 1, 0.75f)));
    source.SetTreeInstances({TreeInstance{}});
    source.thickness = 2.5f;

    const auto copy = TerrainDataCloner::Clone(source);
    EXPECT_EQ(copy->Size(), source.Size());
    EXPECT_EQ(copy->HeightmapResolution(), 65);
    EXPECT_EQ(copy->DetailResolution(), 32);
    // The copy reports 16 per patch, although 64 was passed to the source above.
    EXPECT_EQ(copy->DetailResolutionPerPatch(), 16);
    EXPECT_EQ(copy->SplatPrototypes(), source.SplatPrototypes());
    EXPECT_EQ(copy->DetailPrototypes(), source.DetailPrototypes());
    EXPECT_EQ(copy->GetDetailLayer(0, 0, 2, 2, 0)->At(1, 1), 5);
    EXPECT_EQ(copy->TreeInstances().size(), 1u);
    EXPECT_EQ(copy->thickness, 2.5f);
    EXPECT_FLOAT_EQ(copy->GetHeight(3, 4), 0.75f);
    // Writing to the copy and reading the source again shows that the two do not share a height
    // grid.
    ASSERT_TRUE(copy->SetHeights(3, 4, Grid<float>(1, 1, 1, 0.1f)));
    EXPECT_FLOAT_EQ(source.GetHeight(3, 4), 0.75f);

    // With no prototypes, layers or trees to copy, the clone must come out just as empty.
    TerrainData bare;
    const auto empty = TerrainDataCloner::Clone(bare);
    EXPECT_TRUE(empty->DetailPrototypes().empty());
    EXPECT_EQ(empty->DetailLayerCount(), 0);
    EXPECT_TRUE(empty->TreePrototypes().empty());
    EXPECT_TRUE(empty->TreeInstances().empty());
}

}  // namespace
}  // namespace gb
