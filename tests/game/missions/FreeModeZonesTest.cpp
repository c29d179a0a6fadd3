#include <gtest/gtest.h>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/TrailRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/terrain/Terrain.hpp"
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

TEST_F(FreeModeZonesTest, TheDiggingPitIsCutByTheTerrainToolOnTheCraneBucket) {
    auto* tool = engine->Find("/ZoneDigPit/Crane/Turntable/Boom/Jib/Bucket")->GetComponent<TerrainTool>();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->IsEnabled());
    EXPECT_EQ(tool->targetTerrain.Get(), engine->Find("/ZoneDigPit/Pit")->GetComponent<Terrain>());
}

}  // namespace
}  // namespace gb
