#include <gtest/gtest.h>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/TrailRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/FreeModeScript.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/SliderHandler.hpp"
#include "game/missions/PlankManger.hpp"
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
    /// Drives the machine parked at `path` from the free-mode menu (its zone is built afresh)
    /// and answers the new copy.
    GameObject* Drive(const std::string& path) {
        FreeModeScript* free = FreeModeScript::instance.Get();
        if (!free) return nullptr;
        for (int i = 0; i < free->MachineCount(); ++i) {
            if (free->Machine(i) == engine->Find(path)) free->ChooseMachine(i);
        }
        engine->Frame(kStep);
        GameObject* machine = engine->Find(path);
        return machine && free->Machine(free->CurrentMachine()) == machine ? machine : nullptr;
    }
    void Run(float seconds) {
        for (int i = 0, n = int(seconds / kStep); i < n; ++i) engine->Frame(kStep);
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
    // Only the machine driven works.
    GameObject* digger = Drive("/ZoneDigPit/Digger");
    ASSERT_NE(digger, nullptr);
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
    // The bucket works inside the pit's dust area, so the site dust rises.
    EXPECT_TRUE(engine->Find("/ZoneDigPit/Digger/Turntable/Boom/Stick/Bucket/SiteDust")->IsActiveSelf());
}

// The plank truck takes the driving view over while it unloads; once the zone is finished and
// built again, the view and the park bar come back and the planks it flew go with the old copy.
TEST_F(FreeModeZonesTest, APlankZoneBuiltAgainGivesTheViewBackAndTakesItsPlanksAlong) {
    GameObject* truck = Drive("/ZonePlanks/Truck");
    ASSERT_NE(truck, nullptr);
    GamePlayScript* hub = GamePlayScript::instance.Get();
    ASSERT_NE(hub, nullptr);
    hub->filler->SetFillAmount(1.0f);
    truck->GetComponent<PlankManger>()->OnTriggerStay(*engine->Find("/ZonePlanks/DropMarker")->GetComponent<Collider>());
    Run(1.5f);
    EXPECT_FALSE(hub->CarCam->IsActiveSelf());
    EXPECT_FALSE(hub->filler->GetGameObject().IsActiveSelf());
    Run(12.0f);
    FreeModeScript* free = FreeModeScript::instance.Get();
    EXPECT_EQ(free->ZonesCompleted(), 1);
    EXPECT_TRUE(hub->CarCam->IsActiveSelf());
    EXPECT_TRUE(hub->filler->GetGameObject().IsActiveSelf());
    int planks = 0;
    for (GameObject* o : engine->AllObjects()) planks += o->name == "Plank0" ? 1 : 0;
    EXPECT_EQ(planks, 1);
}

}  // namespace
}  // namespace gb
