#include <gtest/gtest.h>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/TrailRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/terrain/Terrain.hpp"
#include "game/core/FreeModeScript.hpp"
#include "game/machines/SliderHandler.hpp"
#include "game/missions/WallRaise.hpp"
#include "game/terrain/TerrainTool.hpp"

namespace gb {
namespace {

/// The shipped free mode scene with a bucket (a moving body tagged "bucket") taken through the
/// sand and concrete zones, as a machine would.
class FreeModeZonesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
        engine = std::make_unique<Engine>();
        ASSERT_FALSE(engine->LoadSceneNow("FreeMode").has_value());
        engine->Frame(kStep);
        GameObject& b = engine->CreateObject("Bucket");
        b.tag = "bucket";
        body = b.AddComponent<Rigidbody>();
        body->useGravity = false;
        auto* box = b.AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(1.2f);
        engine->CreateObject("Concrete", &b.GetTransform());
        bucket = &b;
    }
    void TearDown() override {
        engine.reset();
        StaticState::ResetAll();
    }
    void MoveTo(const Vec3& at, float seconds, Vec3 velocity = Vec3(0.0f)) {
        bucket->GetTransform().SetPosition(at);
        for (int i = 0, n = int(seconds / kStep); i < n; ++i) {
            body->SetVelocity(velocity);
            engine->Frame(kStep);
        }
    }
    static constexpr float kStep = 0.02f;
    std::unique_ptr<Engine> engine;
    GameObject* bucket = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(FreeModeZonesTest, PlantsAreClearedMudIsTrailedAndAWallRises) {
    GameObject* plant = engine->Find("/ZoneMud/Plants/PlantE0");
    ASSERT_NE(plant, nullptr);
    MoveTo(plant->GetTransform().Position() + Vec3(0, 0.8f, 0), 0.1f);
    EXPECT_EQ(engine->Find("/ZoneMud/Plants/PlantE0"), nullptr);

    const Vec3 mud = engine->Find("/ZoneMud/Mud")->GetTransform().Position();
    MoveTo(mud + Vec3(-3, 0.5f, 0), 1.0f, Vec3(2.0f, 0, 0));
    int trails = 0;
    for (GameObject* o : engine->AllObjects()) {
        if (o->name == "Trail" && o->IsActiveSelf() && o->GetComponent<TrailRenderer>()) ++trails;
    }
    EXPECT_EQ(trails, 1);

    auto* wall = engine->Find("/ZoneWalls/Wall0")->GetComponent<WallRaise>();
    ASSERT_NE(wall, nullptr);
    MoveTo(wall->GetTransform().Position() + Vec3(0, 1.5f, 0), 3.0f);
    EXPECT_TRUE(wall->IsBuilt());
    EXPECT_GE(wall->child->GetTransform().Position().y, -0.1f);
}

TEST_F(FreeModeZonesTest, TheDiggerDigsThePitWithItsBucketWhenItDrawsTheStickThroughTheSand) {
    // Only the machine driven works: drive the digger (its zone is built afresh).
    FreeModeScript* free = FreeModeScript::instance.Get();
    ASSERT_NE(free, nullptr);
    for (int i = 0; i < free->MachineCount(); ++i) {
        if (free->Machine(i) == engine->Find("/ZoneDigPit/Digger")) free->ChooseMachine(i);
    }
    engine->Frame(kStep);
    GameObject* digger = engine->Find("/ZoneDigPit/Digger");
    ASSERT_NE(digger, nullptr);
    ASSERT_EQ(free->Machine(free->CurrentMachine()), digger);
    auto* tool = engine->Find("/ZoneDigPit/Digger/Turntable/Boom/Stick/Bucket")->GetComponent<TerrainTool>();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(tool->IsActiveAndEnabled());
    auto* pit = engine->Find("/ZoneDigPit/Pit")->GetComponent<Terrain>();
    EXPECT_EQ(tool->targetTerrain.Get(), pit);
    const auto before = *tool->GetCurrentTerrainHeightMap();

    // Boom right down and the stick out, then the stick drawn back in through the sand.
    const auto hold = [&](float& channel, float value, float seconds) {
        channel = value;
        for (int i = 0, n = int(seconds / kStep); i < n; ++i) engine->Frame(kStep);
        channel = 0.0f;
    };
    hold(SliderHandler::Slider8Val, -1.0f, 1.5f);
    hold(SliderHandler::Slider9Val, -1.0f, 1.5f);
    bool touched = false;
    for (int i = 0; i < 60 && !touched; ++i) {
        hold(SliderHandler::Slider9Val, 1.0f, 0.05f);
        touched = tool->IsTouchingTerrain();
    }
    EXPECT_TRUE(touched);
    hold(SliderHandler::Slider9Val, 1.0f, 0.6f);
    const auto after = *tool->GetCurrentTerrainHeightMap();
    float lowered = 0.0f;
    for (int y = 0; y < after.Rows(); ++y) {
        for (int x = 0; x < after.Columns(); ++x) lowered = std::max(lowered, before.At(y, x) - after.At(y, x));
    }
    EXPECT_GT(lowered, 0.0f);
}

}  // namespace
}  // namespace gb
