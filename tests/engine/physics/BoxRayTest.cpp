#include <cmath>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/BoxRay.hpp"
#include "engine/physics/StaticRayCache.hpp"

namespace gb {
namespace {

// The exact ray against Bullet's own answer, over the rays the wheels cast and the ones at the
// edges of the method: tilted, grazing a face, starting inside, beside and short of the box.
TEST(BoxRayTest, AnswersAsBulletDoesWithinAStatedTolerance) {
    // Bullet's convex cast ends once the ray's point is within 1 cm of the shape, short of the
    // surface and with the normal of its last closest point: on the wheel rays, down onto a
    // face, that is under half a millimetre; a ray glancing onto a rotated side face may stop up
    // to the full centimetre short, with its normal a few degrees off the face's.
    constexpr float kWheelRay = 5e-4f;   // metres along the ray
    constexpr float kGlancing = 1e-2f;   // metres along the ray
    constexpr float kSameNormal = 1e-5f;     // 1 - cos of the angle between the normals
    constexpr float kNormalOff = 2e-2f;      // about 11 degrees
    struct Placed {
        std::unique_ptr<btBoxShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };
    // Declared before the world: its destructor still reads every object added to it.
    std::vector<Placed> boxes;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    SettledTreeBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    const auto add = [&](btVector3 half, btVector3 at, btQuaternion rotation) {
        Placed p{std::make_unique<btBoxShape>(half), std::make_unique<btCollisionObject>()};
        p.object->setCollisionShape(p.shape.get());
        p.object->setWorldTransform(btTransform(rotation, at));
        world.addCollisionObject(p.object.get());
        boxes.push_back(std::move(p));
    };
    add({50, 0.5f, 50}, {0, -0.5f, 0}, btQuaternion::getIdentity());            // ground, top at y = 0
    add({1, 0.25f, 2}, {20, 1, 0}, btQuaternion(btVector3(0, 1, 0), 0.5f) *     // a tilted ramp
                                        btQuaternion(btVector3(0, 0, 1), 0.2f));
    add({0.02f, 0.5f, 0.5f}, {-20, 0.5f, 0}, btQuaternion::getIdentity());      // a thin board
    world.updateAabbs();

    struct Ray {
        const char* name;
        btVector3 from, to;
        float distance = kWheelRay;  // how far the hits may lie apart
        float normal = kSameNormal;  // how far the normals may turn apart
    };
    const btVector3 down(0, -1.2f, 0);
    const Ray rays[] = {
        {"wheel ray straight down", {3, 0.9f, 4}, btVector3(3, 0.9f, 4) + down},
        {"wheel ray tilted 5 degrees", {3, 0.9f, 4}, btVector3(3 + 1.2f * std::sin(0.087f), 0.9f - 1.2f * std::cos(0.087f), 4)},
        {"tilted 30 degrees", {0, 1, 0}, {1.2f, -1.08f, 0.3f}},
        {"shallow, 80 degrees from vertical", {0, 0.2f, 0}, {2, -0.15f, 0}},
        {"onto the tilted ramp", {20.3f, 2.5f, 0.4f}, {20.3f, 0.5f, 0.4f}},
        {"onto the ramp's side, glancing", {17, 1, 0.1f}, {21, 1, 0.1f}, kGlancing, kNormalOff},
        {"into the thin board's face", {-22, 0.5f, 0}, {-19, 0.5f, 0}},
        {"grazing the ground's top face", {0, 0, 0}, {3, 0, 0}},
        {"just above the top face", {0, 1e-3f, 0}, {3, 1e-3f, 0}},
        {"starting inside the ground", {1, -0.2f, 1}, {1, -2, 1}},
        {"starting inside, leaving upward", {1, -0.2f, 1}, {1, 2, 1}},
        {"short of the ground", {3, 2.5f, 4}, btVector3(3, 2.5f, 4) + down},
        {"beside the ground", {60, 0.9f, 0}, btVector3(60, 0.9f, 0) + down},
        {"ending exactly on the surface", {5, 1.2f, 5}, {5, 0, 5}},
    };
    for (const Ray& ray : rays) {
        SCOPED_TRACE(ray.name);
        btCollisionWorld::ClosestRayResultCallback bullet(ray.from, ray.to), exact(ray.from, ray.to);
        world.rayTest(ray.from, ray.to, bullet);
        BoxRay::RayTest(world, ray.from, ray.to, exact);
        ASSERT_EQ(exact.hasHit(), bullet.hasHit());
        if (!bullet.hasHit()) continue;
        EXPECT_EQ(exact.m_collisionObject, bullet.m_collisionObject);
        const float length = (ray.to - ray.from).length();
        EXPECT_NEAR(exact.m_closestHitFraction * length, bullet.m_closestHitFraction * length, ray.distance);
        EXPECT_LE((exact.m_hitPointWorld - bullet.m_hitPointWorld).length(), ray.distance);
        EXPECT_GE(exact.m_hitNormalWorld.normalized().dot(bullet.m_hitNormalWorld.normalized()), 1.0f - ray.normal);
    }
}

// Rays through the static-candidate cache give the uncached answers bit for bit, also after
// the static scene changes under it, and rays around one place reuse what it gathered.
TEST(BoxRayTest, TheStaticCacheAnswersAsTheFullWalkThroughChanges) {
    // Shapes and objects outlive the world, whose destructor still reads every object in it.
    btBoxShape ground({50, 0.5f, 50}), block({0.5f, 0.5f, 0.5f}), slab({2, 0.5f, 2});
    btSphereShape ball(0.6f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    SettledTreeBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    const auto add = [&](btCollisionShape& shape, const btVector3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), at.x() * 0.1f), at));
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
        return objects.back().get();
    };
    add(ground, {0, -0.5f, 0});
    add(slab, {4, -0.5f, 4});  // flush with the ground: a tie the walk's order settles
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) add(block, {float(i) * 3 - 6, 0.5f, float(j) * 3 - 6});
    }
    add(ball, {1.5f, 0.6f, 1.5f});
    // Settled objects move into the broadphase's fixed tree after a few passes.
    const auto settle = [&] {
        for (int i = 0; i < 4; ++i) broadphase.calculateOverlappingPairs(&dispatcher);
    };
    settle();
    ASSERT_GT(broadphase.m_sets[1].m_leaves, 20);

    std::vector<std::pair<btVector3, btVector3>> rays;
    for (float x = -7; x <= 7; x += 0.7f) {
        for (float z = -7; z <= 7; z += 1.3f) rays.push_back({{x, 1.6f, z}, {x, 0.1f, z}});  // wheel rays
    }
    rays.push_back({{4, 1, 4}, {4, -1, 4}});            // down onto the flush slab and ground
    rays.push_back({{1.5f, 0.6f, 1.5f}, {1.5f, -1, 1.5f}});  // from inside the ball
    rays.push_back({{-6, 0.5f, -6}, {-6, -2, -6}});     // from inside a block
    rays.push_back({{-8, 0.5f, 0}, {8, 0.5f, 0}});      // long and level, through a row
    rays.push_back({{40, 3, 40}, {40, -3, 40}});        // far from the others

    StaticRayCache cache;
    const auto compare = [&](const char* stage) {
        SCOPED_TRACE(stage);
        for (const auto& [from, to] : rays) {
            btCollisionWorld::ClosestRayResultCallback full(from, to), cached(from, to);
            BoxRay::RayTest(world, from, to, full);
            BoxRay::RayTest(world, from, to, cached, cache);
            ASSERT_EQ(cached.hasHit(), full.hasHit());
            if (!full.hasHit()) continue;
            EXPECT_EQ(cached.m_collisionObject, full.m_collisionObject);
            EXPECT_EQ(cached.m_closestHitFraction, full.m_closestHitFraction);
            EXPECT_EQ(cached.m_hitNormalWorld, full.m_hitNormalWorld);
        }
    };
    compare("settled");
    const auto castNear = [&](float dx) {
        const btVector3 from(0.3f + dx, 1.6f, 0.3f), to(0.3f + dx, 0.1f, 0.3f);
        btCollisionWorld::ClosestRayResultCallback hit(from, to);
        BoxRay::RayTest(world, from, to, hit, cache);
    };
    castNear(0);
    const uint64_t gathered = cache.Gathers();
    for (float dx : {0.1f, 0.5f, 1.0f}) castNear(dx);
    EXPECT_EQ(cache.Gathers(), gathered) << "rays inside a kept region walk nothing";

    objects[3]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.2f, 0.5f, 0.1f)));
    world.updateSingleAabb(objects[3].get());
    compare("a block moved (into the moving tree)");
    settle();
    compare("the moved block settled again");
    world.removeCollisionObject(objects[5].get());
    compare("a block removed");
    add(block, {0.3f, 0.5f, 0.3f});
    settle();
    compare("a block added and settled");
}

}  // namespace
}  // namespace gb
