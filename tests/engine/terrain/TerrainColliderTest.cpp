#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/terrain/TerrainCollider.hpp"

namespace gb {
namespace {

/// A 129² terrain of 64 × 20 × 64 world units (two samples per unit), flat at 4 units high.
class TerrainColliderTest : public ::testing::Test {
protected:
    static constexpr float kGround = 4.0f;

    void SetUp() override {
        StaticState::ResetAll();
        GameObject& object = engine.CreateObject("Ground");
        object.tag = "Terrain";
        terrain = object.AddComponent<Terrain>();
        data = terrain->GetTerrainData();
        data->SetHeightmapResolution(129);
        data->SetSize({64.0f, 20.0f, 64.0f});
        SetBlock(0, 0, 129, 129, kGround / 20.0f);
        collider = object.AddComponent<TerrainCollider>();
    }

    void SetBlock(int x, int y, int w, int h, float normalised) {
        ASSERT_TRUE(data->SetHeights(x, y, Grid<float>(h, w, 1, normalised)));
    }

    Rigidbody* DropBox(const Vec3& at) {
        GameObject& box = engine.CreateObject("Box");
        box.GetTransform().SetPosition(at);
        box.AddComponent<BoxCollider>();
        return box.AddComponent<Rigidbody>();
    }

    float RayDown(float x, float z) {
        RaycastHit hit;
        if (!Physics::Raycast({x, 50.0f, z}, {0, -1, 0}, 100.0f, Layers::kAll, hit)) return -1.0f;
        return hit.point.y;
    }

    Engine engine;
    Terrain* terrain = nullptr;
    TerrainCollider* collider = nullptr;
    std::shared_ptr<TerrainData> data;
};

TEST_F(TerrainColliderTest, BoxAtRestFallsWhenTheGroundUnderItIsLowered) {
    Rigidbody* box = DropBox({32.0f, kGround + 2.0f, 32.0f});
    engine.RunFrames(250, 0.02f);  // long enough to come to rest and fall asleep
    Transform& t = box->GetGameObject().GetTransform();
    EXPECT_NEAR(t.Position().y, kGround + 0.5f, 0.05f);
    EXPECT_TRUE(box->IsSleeping());

    // Lower a 6 × 6 unit pit under the box by 2 units.
    SetBlock(58, 58, 13, 13, (kGround - 2.0f) / 20.0f);
    engine.RunFrames(100, 0.02f);
    EXPECT_NEAR(t.Position().y, kGround - 2.0f + 0.5f, 0.05f);
}

TEST_F(TerrainColliderTest, RaysSeeTheEditedSurfaceAtOnce) {
    engine.RunFrames(1, 0.02f);
    EXPECT_NEAR(RayDown(10.0f, 10.0f), kGround, 1e-3f);

    SetBlock(16, 16, 9, 9, 0.5f);  // a 10-unit block, 4 × 4 world units
    EXPECT_NEAR(RayDown(10.0f, 10.0f), 10.0f, 1e-3f);
    SetBlock(16, 16, 9, 9, 0.0f);  // then a pit to the bottom
    EXPECT_NEAR(RayDown(10.0f, 10.0f), 0.0f, 1e-3f);

    // A long, nearly flat ray crosses many chunks of the ray bounds: a raised wall on its path
    // must stop it, though the wall was raised after the bounds were built.
    SetBlock(100, 0, 3, 129, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1.0f, kGround + 2.0f, 30.0f}, {1, 0, 0}, 100.0f, Layers::kAll, hit));
    EXPECT_NEAR(hit.point.x, 49.5f, 0.6f);
    EXPECT_TRUE(hit.collider->CompareTag("Terrain"));
    EXPECT_NEAR(hit.textureCoord.x, hit.point.x / 64.0f, 1e-3f);
}

TEST_F(TerrainColliderTest, ASwitchedDataSetIsFeltAtOnceAndTheOldOneIsLeftAlone) {
    engine.RunFrames(1, 0.02f);
    auto copy = data->Clone();
    terrain->SetTerrainData(copy);
    collider->SetTerrainData(terrain->GetTerrainData());
    ASSERT_TRUE(copy->SetHeights(0, 0, Grid<float>(129, 129, 1, 0.25f)));
    EXPECT_NEAR(RayDown(20.0f, 20.0f), 5.0f, 1e-3f);
    engine.RunFrames(1, 0.02f);
    EXPECT_NEAR(RayDown(20.0f, 20.0f), 5.0f, 1e-3f);
    EXPECT_EQ(data->GetHeight(40, 40), kGround / 20.0f);
}

}  // namespace
}  // namespace gb
