/*
 * Checks that the physics world notices a changed collider in the step after the change, and that
 * it examines no unrelated collider to do so. Each row builds a fresh Yard, steps it until nothing
 * is left to check, makes one change, and steps again. The number of collider checks in that step
 * and the resulting bounds, ray hits or attached body are compared with the row. Further steps
 * must then bring the count back to zero with the change still in force.
 */
#include <functional>

#include "PhysicsFixture.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Time.hpp"

namespace gb::test {
namespace {

class ChangedCollidersTest : public PhysicsTest {};

/// A static 1 m box "Target" under a bare "Frame" at x = 10, a kinematic "Cart" at x = -10 with
/// a 1 m box "Tool" on a child "Arm", and a row of unrelated static boxes.
struct Yard {
    Engine engine;
    GameObject* frame = nullptr;
    GameObject* target = nullptr;
    GameObject* cart = nullptr;
    GameObject* arm = nullptr;
    GameObject* tool = nullptr;

    Yard() {
        frame = &engine.CreateObject("Frame");
        frame->GetTransform().SetPosition({10, 0, 0});
        // The position is in world space, so the box sits exactly on its frame and moves with it
        // from a zero offset.
        target = &PhysicsTest::Box(engine, "Target", {10, 0, 0}, Vec3(1.0f), false, &frame->GetTransform());
        cart = &engine.CreateObject("Cart");
        cart->GetTransform().SetPosition({-10, 0, 0});
        PhysicsTest::Body(*cart, true);
        arm = &engine.CreateObject("Arm", &cart->GetTransform());
        arm->GetTransform().SetLocalPosition({0, 2, 0});
        tool = &PhysicsTest::Box(engine, "Tool", {-10, 2, 0}, Vec3(1.0f), false, &arm->GetTransform());
        // They are there to be counted: a step that went over all colliders would report at least
        // 20 checks. At y = -20 they lie far below the rays of SolidAt.
        for (int i = 0; i < 20; ++i) PhysicsTest::Box(engine, "Bystander", {float(i) * 3.0f, -20, 0}, Vec3(1.0f));
    }

    PhysicsWorld& World() { return PhysicsWorld::Of(engine); }
    BoxCollider& TargetBox() { return *target->GetComponent<BoxCollider>(); }
    Bounds TargetBounds() { return TargetBox().GetBounds(); }
    Bounds ToolBounds() { return tool->GetComponent<BoxCollider>()->GetBounds(); }
    // The ray starts 5 m above p and ends at p, so a 1 m box centred there is hit after 4.5 m. A
    // hit on another collider does not count as solid.
    bool SolidAt(const Vec3& p) {
        RaycastHit hit;
        return World().Raycast(p + Vec3(0, 5, 0), {0, -1, 0}, 5.0f, Layers::kAll, hit) && hit.collider == &TargetBox();
    }

    /// Runs one frame of exactly one physics step; returns how many colliders it checked.
    uint64_t Step() {
        // Both counters run on over the life of the world, so the step's share is the difference.
        const uint64_t checks = World().ColliderChecks();
        const uint64_t steps = World().StepCount();
        engine.RunFrames(1, Time::FixedDeltaTime());
        // With more or fewer steps in the frame, the returned count would not belong to a single
        // step.
        EXPECT_EQ(World().StepCount(), steps + 1);
        return World().ColliderChecks() - checks;
    }
};

bool Near(const Vec3& a, const Vec3& b) { return glm::distance(a, b) < 1e-4f; }

TEST_F(ChangedCollidersTest, EachWayOfChangingAColliderIsSeenTheStepItHappensAndNothingElseIsChecked) {
    struct Row {
        const char* name;
        std::function<void(Yard&)> change;
        std::function<bool(Yard&)> seen;  // the world shows the change
        uint64_t checks;                  // colliders checked by the step after the change
    };
    // Expected extents are half sizes: the 1 m box under a parent scaled by 2 has extents of 1,
    // and a size of 3 gives 1.5. In the reparented row the old parent moves away afterwards, and
    // the box must stay at x = 10 to show that the link is gone.
    const Row rows[] = {
        {"own transform moved", [](Yard& y) { y.target->GetTransform().SetPosition({12, 0, 0}); },
         [](Yard& y) { return Near(y.TargetBounds().center, {12, 0, 0}); }, 1},
        {"parent moved", [](Yard& y) { y.frame->GetTransform().SetPosition({10, 3, 0}); },
         [](Yard& y) { return Near(y.TargetBounds().center, {10, 3, 0}); }, 1},
        {"parent scaled", [](Yard& y) { y.frame->GetTransform().SetLocalScale(Vec3(2.0f)); },
         [](Yard& y) { return Near(y.TargetBounds().extents, Vec3(1.0f)); }, 1},
        {"reparented", [](Yard& y) { y.target->GetTransform().SetParent(nullptr); y.frame->GetTransform().SetPosition({0, 50, 0}); },
         [](Yard& y) { return Near(y.TargetBounds().center, {10, 0, 0}) && y.SolidAt({10, 0, 0}); }, 1},
        {"size written",
         [](Yard& y) {
             y.TargetBox().size = Vec3(3.0f);
             // Size is a plain field, so writing it tells the world nothing; the mark has to
             // follow the write.
             y.TargetBox().MarkChanged();
         },
         [](Yard& y) { return Near(y.TargetBounds().extents, Vec3(1.5f)); }, 1},
        {"centre written",
         [](Yard& y) {
             y.TargetBox().center = {0, 0, 2};
             y.TargetBox().MarkChanged();
         },
         [](Yard& y) { return Near(y.TargetBounds().center, {10, 0, 2}); }, 1},
        {"size written from outside, as the automation driver writes a field",
         [](Yard& y) {
             y.TargetBox().size = Vec3(2.0f);
             // Called through the base class, as by a writer that knows no collider type and
             // cannot call MarkChanged.
             static_cast<Component&>(y.TargetBox()).FieldsWritten();
         },
         [](Yard& y) { return Near(y.TargetBounds().extents, Vec3(1.0f)); }, 1},
        {"made a trigger",
         [](Yard& y) {
             y.TargetBox().isTrigger = true;
             y.TargetBox().MarkChanged();
         },
         [](Yard& y) { return !y.SolidAt({10, 0, 0}); }, 1},
        {"disabled", [](Yard& y) { y.TargetBox().SetEnabled(false); },
         [](Yard& y) { return !y.SolidAt({10, 0, 0}); }, 0},
        {"disabled and enabled again",
         [](Yard& y) {
             // Both writes fall between two steps, and the collider must end up solid again after
             // a single check.
             y.TargetBox().SetEnabled(false);
             y.TargetBox().SetEnabled(true);
         },
         [](Yard& y) { return y.SolidAt({10, 0, 0}); }, 1},
        {"a body added above it", [](Yard& y) { PhysicsTest::Body(*y.frame, true); },
         [](Yard& y) { return y.TargetBox().GetAttachedRigidbody() == y.frame->GetComponent<Rigidbody>(); }, 1},
        // The removal takes effect at the end of the frame, after its step; the next one checks.
        {"its body removed", [](Yard& y) { y.engine.Destroy(*y.cart->GetComponent<Rigidbody>()); },
         [](Yard& y) { return y.tool->GetComponent<Collider>()->GetAttachedRigidbody() == nullptr; }, 0},
        {"the link between it and its body moved", [](Yard& y) { y.arm->GetTransform().SetLocalPosition({0, 4, 0}); },
         [](Yard& y) { return Near(y.ToolBounds().center, {-10, 4, 0}); }, 1},
        {"its body moved (synced with the body, not checked)",
         [](Yard& y) { y.cart->GetTransform().SetPosition({-10, 0, 6}); },
         [](Yard& y) { return Near(y.ToolBounds().center, {-10, 2, 6}); }, 0},
        {"nothing written", [](Yard&) {}, [](Yard& y) { return Near(y.TargetBounds().center, {10, 0, 0}); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new yard keeps one row's change out of the next row's counts.
        Yard yard;
        yard.Step();
        yard.Step();  // built colliders are checked once after their creation
        // Without a count of zero here, checks left over from building the yard would be added to
        // those of the change.
        ASSERT_EQ(yard.Step(), 0u);
        row.change(yard);
        // Step must come before seen, since the change is applied to the world during the step.
        EXPECT_EQ(yard.Step(), row.checks);
        EXPECT_TRUE(row.seen(yard));
        // For the removed body this is also the first step after the removal took effect, so its
        // check falls here.
        yard.Step();  // a rebuilt collider is checked once more
        EXPECT_EQ(yard.Step(), 0u);
        // Asked again because a later step could put the old state back.
        EXPECT_TRUE(row.seen(yard));
    }
}

}  // namespace
}  // namespace gb::test
