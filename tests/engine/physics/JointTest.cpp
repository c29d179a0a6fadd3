#include "PhysicsFixture.hpp"
#include "engine/physics/FixedJoint.hpp"
#include "engine/physics/HingeJoint.hpp"
#include "engine/physics/PointJoint.hpp"

namespace gb::test {
namespace {

class JointTest : public PhysicsTest {};

template <class J>
void HangBarThenDrop(Engine& engine) {
    // A steel bar hanging from a lifting tool (a kinematic body), by its top end.
    GameObject& hook = PhysicsTest::Box(engine, "Hook", {0, 10, 0}, Vec3(0.3f));
    Rigidbody& hookBody = PhysicsTest::Body(hook, true);
    GameObject& bar = PhysicsTest::Box(engine, "Bar", {0, 9, 0}, {0.2f, 2.0f, 0.2f});
    Rigidbody& barBody = PhysicsTest::Body(bar);
    auto* joint = bar.AddComponent<J>();
    joint->connectedBody = &hookBody;
    joint->anchor = {0, 1, 0};
    joint->axis = {0, 0, 1};

    engine.RunFrames(100, 0.02f);
    EXPECT_TRUE(joint->IsHolding());
    EXPECT_NEAR(bar.GetTransform().Position().y, 9.0f, 0.05f);

    // The tool carries it along (it may swing, but hangs by the anchor: 1 m below it).
    for (int i = 0; i < 50; ++i) {
        hook.GetTransform().SetPosition({0.02f * static_cast<float>(i + 1), 10, 0});
        engine.Frame(0.02f);
        EXPECT_NEAR(glm::distance(bar.GetTransform().Position(), hook.GetTransform().Position()), 1.0f, 0.02f);
    }
    EXPECT_GT(bar.GetTransform().Position().x, 0.3f);

    engine.Destroy(*joint);
    engine.RunFrames(30, 0.02f);
    EXPECT_LT(bar.GetTransform().Position().y, 7.5f);
    EXPECT_LT(barBody.Velocity().y, -2.0f);
}

template <class J>
class JointKindsTest : public PhysicsTest {};
using JointKinds = ::testing::Types<HingeJoint, FixedJoint, PointJoint>;
TYPED_TEST_SUITE(JointKindsTest, JointKinds);

TYPED_TEST(JointKindsTest, HoldsTheBarThenDestroyedLetsItDrop) {
    Engine engine;
    HangBarThenDrop<TypeParam>(engine);
}

TEST_F(JointTest, JointToTheWorldAndLosingItsBody) {
    Engine engine;
    GameObject& lamp = Box(engine, "Lamp", {0, 5, 0}, Vec3(0.5f));
    Body(lamp);
    auto* joint = lamp.AddComponent<HingeJoint>();
    joint->anchor = {0, 0.5f, 0};
    engine.RunFrames(50, 0.02f);
    EXPECT_NEAR(lamp.GetTransform().Position().y, 5.0f, 0.05f);

    // Destroying the body (the bar fixed into its slot) lets the joint go without a crash.
    engine.Destroy(*lamp.GetComponent<Rigidbody>());
    engine.RunFrames(5, 0.02f);
    EXPECT_FALSE(joint->IsHolding());
    EXPECT_NEAR(lamp.GetTransform().Position().y, 5.0f, 0.05f);
}

}  // namespace
}  // namespace gb::test
