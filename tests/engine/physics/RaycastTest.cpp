/*
 * Casts rays along +z at boxes in known places and checks what is hit and how far away. A table of
 * rows covers masks, triggers, lengths and odd directions against one fixed scene; the other tests
 * change the scene between rays. Together they pin down when a change becomes visible to a ray:
 * disabling a collider counts at once, while the moves and size changes are followed by a frame or
 * a SyncTransforms call before the next ray.
 */
#include "PhysicsFixture.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/Physics.hpp"

namespace gb::test {
namespace {

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, LayerMasksTriggersAndLength) {
    // Along +z from the origin: a trigger at z=2, a wall on "Radar" at z=3, a wall on "Default"
    // at z=5 (each 1 m thick).
    Engine engine;
    GameObject& zone = Box(engine, "Zone", {0, 0, 2}, Vec3(1.0f), true);
    GameObject& radar = Box(engine, "RadarWall", {0, 0, 3}, Vec3(1.0f));
    // Set after Box has activated the object, and no frame runs before the rays, so the mask test
    // has to see the new layer without a step.
    radar.layer = Layers::NameToLayer("Radar");
    GameObject& wall = Box(engine, "Wall", {0, 0, 5}, Vec3(1.0f));
    const uint32_t def = Layers::Mask("Default");
    // One ray and its expected outcome; distance is ignored when expect is nullptr.
    struct Row {
        const char* name;
        Vec3 direction;
        float length;
        uint32_t mask;
        bool triggers;
        GameObject* expect;  // nullptr: no hit
        float distance;
    };
    // Distances are to the near face, half a metre before the centre: 1.5 for the zone, 2.5 for
    // the radar wall, 4.5 for the plain wall. The 2.4 m ray therefore ends just short of the radar
    // wall, and the zone it does reach is a trigger that was not asked for. With direction (0, 0,
    // 7) the distance is still 4.5, in metres and not in multiples of the direction.
    const Row rows[] = {
        {"nearest solid on any layer", {0, 0, 1}, 100, Layers::kAll, false, &radar, 2.5f},
        {"mask skips the radar layer", {0, 0, 1}, 100, def, false, &wall, 4.5f},
        {"triggers when asked", {0, 0, 1}, 100, Layers::kAll, true, &zone, 1.5f},
        {"direction need not be unit length", {0, 0, 7}, 100, def, false, &wall, 4.5f},
        {"too short", {0, 0, 1}, 2.4f, Layers::kAll, false, nullptr, 0},
        {"empty mask", {0, 0, 1}, 100, 0, true, nullptr, 0},
        {"zero direction", {0, 0, 0}, 100, Layers::kAll, true, nullptr, 0},
        {"unbounded length", {0, 0, 1}, Physics::kInfinity, def, false, &wall, 4.5f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RaycastHit hit;
        const bool got = Physics::Raycast({0, 0, 0}, row.direction, row.length, row.mask, hit, row.triggers);
        ASSERT_EQ(got, row.expect != nullptr);
        if (!got) continue;
        EXPECT_EQ(&hit.collider->GetGameObject(), row.expect);
        EXPECT_NEAR(hit.distance, row.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the hit point's z equals the distance.
        EXPECT_NEAR(hit.point.z, row.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
        EXPECT_EQ(hit.textureCoord, Vec2(0.0f));
        // These boxes have no Rigidbody, so a hit reports the collider alone.
        EXPECT_EQ(hit.rigidbody, nullptr);
    }

    const Bounds bounds = radar.GetComponent<Collider>()->GetBounds();
    EXPECT_NEAR(glm::distance(bounds.center, Vec3(0, 0, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(bounds.extents, Vec3(0.5f)), 0.0f, 1e-5f);

    // Hits come back sorted from near to far, with the trigger among them.
    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, Layers::kAll, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[0].collider->GetGameObject(), &zone);
    EXPECT_EQ(&all[1].collider->GetGameObject(), &radar);
    EXPECT_EQ(&all[2].collider->GetGameObject(), &wall);
}

TEST_F(RaycastTest, DisabledCollidersAndMovedBodiesAreSeenAfterTheStep) {
    Engine engine;
    GameObject& wall = Box(engine, "Wall", {0, 0, 5}, Vec3(1.0f));
    GameObject& cart = Box(engine, "Cart", {0, 0, 8}, Vec3(1.0f));
    Body(cart, true);
    RaycastHit hit;
    // No frame follows: the ray must already pass through the wall and reach the cart behind it.
    wall.GetComponent<Collider>()->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAll, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), &cart);

    cart.GetTransform().SetPosition({0, 0, 3});
    engine.Frame(0.02f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAll, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, cart.GetComponent<Rigidbody>());

    // Moved again without a step: rays see it once the transforms are synced.
    cart.GetTransform().SetPosition({0, 0, 10});
    // Brings the physics world up to date with the transforms without advancing time.
    PhysicsWorld::Of(engine).SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAll, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST_F(RaycastTest, WorldScaleAndSizeChangesReshapeTheColliderAtTheNextStep) {
    Engine engine;
    GameObject& site = engine.CreateObject("Site");
    site.GetTransform().SetLocalScale({1, 1, 2});
    // Box sets a world position, so the parent's scale of 2 stretches the slab but does not push
    // it to z = 20.
    GameObject& slab = Box(engine, "Slab", {0, 0, 10}, Vec3(1.0f), false, &site.GetTransform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAll, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);  // 1 m deep, doubled by the parent's scale

    // A plain field write that tells nobody; the collider takes up the new size and scale during
    // the next frame.
    slab.GetComponent<BoxCollider>()->size = {1, 1, 3};
    slab.GetTransform().SetLocalScale({1, 1, 2});
    engine.Frame(0.02f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Layers::kAll, hit));
    EXPECT_NEAR(hit.distance, 10.0f - 6.0f, 1e-3f);  // 3 m × 2 × 2 = 12 m deep around z = 10
}

}  // namespace
}  // namespace gb::test
