/*
 * Runs small scenes through fixed 0.02 s frames and compares rigid bodies with hand-worked
 * physics: falling, landing, sleeping, freezing, moving kinematically and reporting collisions.
 * Most tests build objects with the fixture's Box, Ball and Body helpers, run frames, then read
 * the transform, the velocity or the Bullet body behind it. Several make the same change in more
 * than one way, by setter or by field, or before or after a move, since each way has to end in the
 * same behaviour. The last test needs no world and checks how constraints are read from JSON and
 * written back.
 */
#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.hpp"
#include "engine/physics/Physics.hpp"

namespace gb::test {
namespace {

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, BodyAddedAtRunTimeFallsAndLandsOnStaticGround) {
    Engine engine;
    Box(engine, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& prop = Box(engine, "Prop", {0, 5, 0}, Vec3(1.0f));
    engine.RunFrames(10, 0.02f);
    EXPECT_EQ(prop.GetTransform().Position().y, 5.0f);  // static until it gets a body
    EXPECT_EQ(prop.GetComponent<Collider>()->GetAttachedRigidbody(), nullptr);

    Rigidbody& rb = Body(prop);
    // The collider knows its body as soon as the component is added, before any frame.
    EXPECT_EQ(prop.GetComponent<Collider>()->GetAttachedRigidbody(), &rb);
    engine.RunFrames(25, 0.02f);  // half a second of free fall: about 1.2 m
    // 5 - 1.23 = 3.77. Stepping adds gravity to the speed before moving, so the body drops
    // slightly further than the formula says; the tolerance covers that.
    EXPECT_NEAR(prop.GetTransform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.15f);
    EXPECT_LT(rb.Velocity().y, -4.0f);

    engine.RunFrames(200, 0.02f);
    EXPECT_NEAR(prop.GetTransform().Position().y, 0.5f, 0.05f);  // resting on the ground's top
}

TEST_F(RigidbodyTest, DestroyingTheBodyLeavesItsCollidersStaticWhereTheyAre) {
    Engine engine;
    GameObject& bar = Box(engine, "Bar", {0, 3, 0}, {2, 0.2f, 0.2f});
    Rigidbody& rb = Body(bar);
    engine.RunFrames(10, 0.02f);
    engine.Destroy(rb);
    engine.Frame(0.02f);
    // Read after the frame that follows Destroy, so the checks below compare with the place where
    // the collider was left.
    const Vec3 fixedAt = bar.GetTransform().Position();
    EXPECT_LT(fixedAt.y, 3.0f);
    EXPECT_EQ(bar.GetComponent<Collider>()->GetAttachedRigidbody(), nullptr);

    // Now static: it stays, and a falling ball rests on it.
    GameObject& ball = Ball(engine, "Ball", {0, fixedAt.y + 2, 0}, 0.2f);
    Body(ball);
    engine.RunFrames(150, 0.02f);
    EXPECT_EQ(bar.GetTransform().Position(), fixedAt);
    // Half the bar's height (0.1) plus the ball's radius (0.2).
    EXPECT_NEAR(ball.GetTransform().Position().y, fixedAt.y + 0.3f, 0.05f);

    // Moving a static collider moves what the world sees.
    bar.GetTransform().SetPosition({10, 0, 0});
    // The frame carries the new position into the physics world; the ray is cast after it.
    engine.Frame(0.02f);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, 10, Layers::kAll, hit));
    EXPECT_EQ(hit.collider, bar.GetComponent<Collider>());
}

TEST_F(RigidbodyTest, SleepingBodyFallsWhenTheColliderUnderItGoesAway) {
    // A crate asleep on a support; the support's collider is switched off, or the support or
    // the object above it is moved away.
    enum class Change { Disable, Move, MoveParent };
    for (const Change change : {Change::Disable, Change::Move, Change::MoveParent}) {
        SCOPED_TRACE(static_cast<int>(change));
        Engine engine;
        GameObject& site = engine.CreateObject("Site");
        GameObject& support = Box(engine, "Support", {0, -0.5f, 0}, {4, 1, 4}, false, &site.GetTransform());
        GameObject& crate = Box(engine, "Crate", {0, 0.5f, 0}, Vec3(1.0f));
        Rigidbody& rb = Body(crate);
        engine.RunFrames(300, 0.02f);
        // Must hold before the change: a crate still awake would fall in any case and the test
        // would prove nothing.
        ASSERT_TRUE(rb.IsSleeping());
        switch (change) {
            case Change::Disable: support.GetComponent<Collider>()->SetEnabled(false); break;
            case Change::Move: support.GetTransform().SetPosition({0, -10, 0}); break;
            case Change::MoveParent: site.GetTransform().SetPosition({20, 0, 0}); break;
        }
        // 0.4 s of falling is about 0.78 m, which takes the crate from 0.5 to about -0.28. A crate
        // left asleep would hang at 0.5.
        engine.RunFrames(20, 0.02f);
        EXPECT_LT(crate.GetTransform().Position().y, 0.0f);
        EXPECT_FALSE(rb.IsSleeping());
    }
}

TEST_F(RigidbodyTest, ChildCollidersFormOneCompoundBody) {
    // A plank with a box at each end spans a gap between two pillars; as one body it rests on
    // both, where either end alone would fall into the gap.
    Engine engine;
    // The pillar tops are at y = 0 and the gap between them runs from x = -1.5 to 1.5.
    Box(engine, "PillarL", {-2, -1, 0}, {1, 2, 1});
    Box(engine, "PillarR", {2, -1, 0}, {1, 2, 1});
    GameObject& plank = engine.CreateObject("Plank");
    plank.GetTransform().SetPosition({0, 1, 0});
    Rigidbody& rb = Body(plank);
    // Added after the body, so the body has to take in colliders that appear later. The positions
    // are in world space even with a parent.
    GameObject& left = Box(engine, "L", {-2, 1, 0}, Vec3(0.8f), false, &plank.GetTransform());
    GameObject& right = Box(engine, "R", {2, 1, 0}, Vec3(0.8f), false, &plank.GetTransform());
    // Checked before any frame: the compound is already rebuilt once the children are active.
    ASSERT_EQ(rb.SolidColliders().size(), 2u);
    const btCollisionShape* shape = rb.BulletBody()->getCollisionShape();
    ASSERT_TRUE(shape->isCompound());
    EXPECT_EQ(static_cast<const btCompoundShape*>(shape)->getNumChildShapes(), 2);

    engine.RunFrames(150, 0.02f);
    // The end boxes are 0.8 high, so the plank's centre rests 0.4 above the pillars.
    EXPECT_NEAR(plank.GetTransform().Position().y, 0.4f, 0.05f);
    EXPECT_NEAR(left.GetTransform().Position().x, -2.0f, 0.05f);
    EXPECT_NEAR(right.GetTransform().Position().y, 0.4f, 0.05f);

    // Rays name the child collider and its body.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, 10, Layers::kAll, hit));
    EXPECT_EQ(hit.collider, right.GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, &rb);
}

TEST_F(RigidbodyTest, BodyHeldAwakeByAnotherModuleStaysAwakeWhenItsShapeOrFreezingChanges) {
    // The vehicle keeps its chassis from sleeping; adding a part or parking must not undo that.
    Engine engine;
    GameObject& car = Box(engine, "Car", {0, 1, 0}, Vec3(1.0f));
    Rigidbody& rb = Body(car);
    // Set straight on the Bullet body, past the Rigidbody. Bullet's setActivationState does not
    // leave this state once it is set, so it can be lost through forceActivationState or by making
    // a new body.
    rb.BulletBody()->setActivationState(DISABLE_DEACTIVATION);
    // Changes the body's shape, and SetMass then changes its mass; both must leave the activation
    // state alone.
    Box(engine, "Door", {0.6f, 1, 0}, Vec3(0.2f), false, &car.GetTransform());
    rb.SetMass(900);
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(rb.SolidColliders().size(), 2u);
    EXPECT_EQ(rb.BulletBody()->getActivationState(), DISABLE_DEACTIVATION);
    // Parked (frozen) and released again.
    rb.SetKinematic(true);
    engine.RunFrames(5, 0.02f);
    rb.SetKinematic(false);
    // Read straight after the release, without a frame, so the setter itself must have kept or
    // restored the state.
    EXPECT_EQ(rb.BulletBody()->getActivationState(), DISABLE_DEACTIVATION);
}

TEST_F(RigidbodyTest, KinematicFlagFreezesAndReleasesTheBody) {
    // Through the setter and by writing the field, as content-driven code does.
    for (const bool bySetter : {true, false}) {
        SCOPED_TRACE(bySetter ? "setter" : "field");
        Engine engine;
        GameObject& truck = Box(engine, "Truck", {0, 10, 0}, Vec3(1.0f));
        Rigidbody& rb = Body(truck);
        engine.RunFrames(10, 0.02f);
        // Parked: moved onto the bay, then frozen there.
        truck.GetTransform().SetPosition({5, 8, 0});
        if (bySetter) {
            rb.SetKinematic(true);
        } else {
            // No setter runs here; the body has to notice the changed field during a later frame.
            rb.isKinematic = true;
        }
        engine.RunFrames(50, 0.02f);
        // Compared exactly: neither the earlier fall nor the freeze may shift it at all.
        EXPECT_EQ(truck.GetTransform().Position(), Vec3(5, 8, 0));

        if (bySetter) {
            rb.SetKinematic(false);
        } else {
            rb.isKinematic = false;
        }
        engine.RunFrames(20, 0.02f);
        // A 0.4 s fall from 8 ends near 7.2. The unchanged x shows that the 5 m jump left no
        // sideways speed behind.
        EXPECT_LT(truck.GetTransform().Position().y, 7.5f);
        EXPECT_NEAR(truck.GetTransform().Position().x, 5.0f, 1e-4f);
    }
}

TEST_F(RigidbodyTest, KinematicMoverFollowsMovePositionAndReportsItsSpeed) {
    Engine engine;
    GameObject& tool = Box(engine, "Tool", {0, 1, 0}, Vec3(0.5f));
    Rigidbody& rb = Body(tool, true);
    for (int i = 1; i <= 10; ++i) {
        // The target is given before each frame, and the step carries the body there.
        rb.MovePosition({0.1f * static_cast<float>(i), 1, 0});  // 0.1 m per 0.02 s step
        rb.MoveRotation(math::FromEuler({0, 2.0f * static_cast<float>(i), 0}));
        engine.Frame(0.02f);
    }
    EXPECT_NEAR(tool.GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(tool.GetTransform().EulerAngles().y, 20.0f, 1e-3f);
    // 0.1 m in 0.02 s is 5 m/s, and 2 degrees in 0.02 s is 100 degrees per second.
    EXPECT_NEAR(rb.Velocity().x, 5.0f, 1e-2f);
    EXPECT_NEAR(rb.AngularVelocity().y, glm::radians(100.0f), 1e-2f);
    // No new target is given, so the reported speed must drop to zero and not keep its last value.
    engine.Frame(0.02f);
    EXPECT_NEAR(glm::length(rb.Velocity()), 0.0f, 1e-5f);  // stopped
}

TEST_F(RigidbodyTest, TeleportingAKinematicBodyDoesNotFlingWhatItLandsBeside) {
    // A truck moved onto its bay and frozen there in one go (or a frozen one set down far away):
    // no speed from the jump reaches the crate it now touches.
    for (const bool freezeAfterMove : {true, false}) {
        SCOPED_TRACE(freezeAfterMove ? "moved, then frozen" : "frozen, then moved");
        Engine engine;
        Box(engine, "Ground", {0, -0.5f, 0}, {40, 1, 40});
        GameObject& crate = Box(engine, "Crate", {0, 0.5f, 0}, Vec3(1.0f));
        Rigidbody& crateBody = Body(crate);
        GameObject& truck = Box(engine, "Truck", {-15, 1, 0}, {2, 2, 2});
        Rigidbody& truckBody = Body(truck);
        engine.RunFrames(50, 0.02f);
        if (!freezeAfterMove) truckBody.SetKinematic(true);
        // Gives a freeze made just above a full frame to take effect before the jump.
        engine.Frame(0.02f);
        // The truck's face is at -1.45 + 1 = -0.45 and the crate's at -0.5, an overlap of 0.05 m.
        // Read as motion, the 13.55 m jump within one 0.02 s step would be over 600 m/s.
        truck.GetTransform().SetPosition({-1.45f, 1, 0});  // its face just into the crate's side
        if (freezeAfterMove) truckBody.SetKinematic(true);
        // Keeps the peak speed, since a crate that was flung could have slowed down again by the
        // last frame. The limit of 3 leaves room for the push that separates the overlapping
        // boxes.
        float fastest = 0.0f;
        for (int i = 0; i < 20; ++i) {
            engine.Frame(0.02f);
            fastest = std::max(fastest, glm::length(crateBody.Velocity()));
        }
        EXPECT_LT(fastest, 3.0f);
        EXPECT_EQ(truck.GetTransform().Position(), Vec3(-1.45f, 1, 0));
    }
}

TEST_F(RigidbodyTest, ConstraintsGravityAndForces) {
    struct Row {
        const char* name;
        RigidbodyConstraints constraints;
        bool gravity;
        Vec3 push;  // velocity change at the start, m/s
        Vec3 expectMoved;  // 1 where the position must change, 0 where it must not
    };
    // Over 0.4 s gravity moves a free box about 0.78 m and a push of 1 m/s moves it 0.4 m, both
    // well past the 0.1 m threshold. The start at y = 50 leaves nothing to hit.
    const Row rows[] = {
        {"free fall", RigidbodyConstraints::None, true, {0, 0, 0}, {0, 1, 0}},
        {"no gravity", RigidbodyConstraints::None, false, {0, 0, 0}, {0, 0, 0}},
        {"frozen height", RigidbodyConstraints::FreezePositionY, true, {1, 0, 0}, {1, 0, 0}},
        {"frozen everything", RigidbodyConstraints::FreezeAll, true, {1, 1, 1}, {0, 0, 0}},
        {"pushed without gravity", RigidbodyConstraints::FreezeRotation, false, {0, 0, 2}, {0, 0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Engine engine;
        GameObject& o = Box(engine, "Box", {0, 50, 0}, Vec3(1.0f));
        Rigidbody& rb = Body(o);
        rb.SetConstraints(row.constraints);
        rb.SetUseGravity(row.gravity);
        // Applied before the first frame, after the constraints are set, so frozen axes must
        // cancel the push as well as gravity.
        rb.AddForce(row.push, ForceMode::VelocityChange);
        engine.RunFrames(20, 0.02f);
        const Vec3 d = o.GetTransform().Position() - Vec3(0, 50, 0);
        for (int axis = 0; axis < 3; ++axis) {
            if (row.expectMoved[axis] != 0.0f) {
                EXPECT_GT(std::abs(d[axis]), 0.1f) << "axis " << axis;
            } else {
                EXPECT_NEAR(d[axis], 0.0f, 1e-4f) << "axis " << axis;
            }
        }
    }
}

TEST_F(RigidbodyTest, CollisionEnterOnceWhenABoxLands) {
    Engine engine;
    GameObject& ground = Box(engine, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    PhysicsProbe& g = Probe(ground, "g");
    GameObject& crate = Box(engine, "Crate", {0, 2, 0}, Vec3(1.0f));
    Body(crate);
    PhysicsProbe& c = Probe(crate, "c");
    engine.RunFrames(100, 0.02f);
    // One entry for each side, although the crate lies on the ground for many frames afterwards:
    // lasting contact is not reported again.
    EXPECT_EQ(TakeLog(), "gC cC");
    EXPECT_EQ(c.lastCollision.collider, ground.GetComponent<Collider>());
    EXPECT_EQ(c.lastCollision.rigidbody, nullptr);
    EXPECT_EQ(g.lastCollision.gameObject, &crate);
    // The normal points from the other object toward the one that gets the event, so the two
    // probes see opposite signs.
    EXPECT_NEAR(c.lastCollision.normal.y, 1.0f, 1e-3f);   // from the ground toward the crate
    EXPECT_NEAR(g.lastCollision.normal.y, -1.0f, 1e-3f);
    // It fell 1.5 m: about 5.4 m/s at impact.
    EXPECT_NEAR(c.lastCollision.relativeSpeed, 5.4f, 0.4f);
}

TEST_F(RigidbodyTest, ConstraintsReadFromContentNamesListsAndBits) {
    // Reading needs a context, but constraints hold no references, so one that resolves nothing is
    // enough.
    struct NoContext : LoadContext {
        GameObject* ResolvePath(std::string_view, std::string& error) override {
            error = "none";
            return nullptr;
        }
        bool HasPrefab(std::string_view) const override { return false; }
    } ctx;
    using C = RigidbodyConstraints;
    struct Row {
        const char* json;
        bool ok;
        C value;
    };
    // A single name, a list of names or a number of bits is accepted. 6 is 2 | 4, the X and Y
    // position bits. 1 is refused because that bit names no constraint, and one bad entry makes a
    // whole list fail.
    const Row rows[] = {
        {R"("FreezeAll")", true, C::FreezeAll},
        {R"("None")", true, C::None},
        {R"(["FreezePositionY", "FreezeRotation"])", true, C::FreezePositionY | C::FreezeRotation},
        {"6", true, C::FreezePositionX | C::FreezePositionY},
        {R"("FreezeSideways")", false, C::None},
        {"1", false, C::None},
        {R"(["FreezeRotationX", 3.5])", false, C::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        C v = C::None;
        std::string err;
        EXPECT_EQ(FieldTraits<C>::Read(Json::parse(row.json), v, ctx, err), row.ok) << err;
        // After a failed read, the content of v is left unchecked.
        if (row.ok) {
            EXPECT_EQ(v, row.value);
            C back = C::None;
            // Whatever form Write picks, Read must turn it back into the same value.
            EXPECT_TRUE(FieldTraits<C>::Read(FieldTraits<C>::Write(v), back, ctx, err));
            EXPECT_EQ(back, v);
        }
    }
}

}  // namespace
}  // namespace gb::test
