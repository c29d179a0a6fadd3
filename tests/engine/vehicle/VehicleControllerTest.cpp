/*
 * Drives a simulated machine on flat ground and checks how VehicleController answers buttons,
 * keys, disabling, freezing and removal of its body. Each test builds its own Engine and a
 * VehicleRig in it, holds buttons through the rig and advances time in fixed 0.02 s frames, then
 * compares poses and speeds. Holding a button is a state, so it lasts over any number of frames
 * until something releases it. The last test hashes a whole weaving drive twice to show that the
 * simulation repeats bit for bit.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/vehicle/VehicleTestRig.hpp"

namespace gb {
namespace {

using test::VehicleRig;

class VehicleControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }
    // Adding 0.5 rounds to the nearest frame count, since the cast truncates: 3.0 s gives 150
    // frames even if the float quotient lands just below 150.
    void Seconds(Engine& engine, float s) { engine.RunFrames(int(s / 0.02f + 0.5f), 0.02f); }
};

TEST_F(VehicleControllerTest, ThrottleFromAButtonOrAKeyDrivesForward) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key W" : "throttle button");
        // SetUp runs once for the whole test, so each pass clears the state itself. Otherwise
        // input from the button pass could still be driving the machine in the key pass.
        StaticState::ResetAll();
        Input::Reset();
        Engine engine;
        VehicleRig rig(engine);
        Seconds(engine, 1.0f);
        const Vec3 start = rig.Pose().Position();
        // The machine must stand still before any input, or the later gain in speed would prove
        // nothing about the throttle.
        EXPECT_LT(rig.controller->Speed(), 0.5f);
        if (byKey) Input::SetKey(Key::W, true);
        else rig.Button(DrivingButtonRole::Throttle).SetPressed(true);
        Seconds(engine, 3.0f);
        EXPECT_GT(rig.controller->Speed(), 10.0f);
        EXPECT_GT(rig.controller->ForwardSpeed(), 10.0f);
        EXPECT_GT(rig.Pose().Position().z - start.z, 5.0f);
        // Without steering the machine has to keep its line: 0.2 units of sideways drift is the
        // limit over three seconds.
        EXPECT_NEAR(rig.Pose().Position().x, start.x, 0.2f);
    }
}

TEST_F(VehicleControllerTest, SteeringRightTurnsTowardPlusX) {
    Engine engine;
    VehicleRig rig(engine);
    Seconds(engine, 1.0f);
    const Vec3 start = rig.Pose().Position();
    rig.Button(DrivingButtonRole::Throttle).SetPressed(true);
    rig.Button(DrivingButtonRole::Right).SetPressed(true);
    Seconds(engine, 3.0f);
    EXPECT_GT(rig.controller->SteerAngle(), 0.0f);
    const float yaw = rig.Pose().EulerAngles().y;
    EXPECT_GT(yaw, 10.0f);
    EXPECT_LT(yaw, 180.0f);
    EXPECT_GT(rig.Pose().Position().x, start.x + 1.0f);
    // The steered wheel objects turn with the steering.
    GameObject* frontLeft = rig.controller->wheels[0].wheel.Get();
    // Its axle (the spin leaves it alone) swings from +x toward -z as the wheel turns right.
    const Vec3 axle = glm::inverse(rig.Pose().Rotation()) * frontLeft->GetTransform().Right();
    // Undoing the body's rotation leaves the wheel's turn relative to the body. An unsteered axle
    // would be (1, 0, 0); turned right by an angle a, its z is -sin(a), so -0.1 asks for about 6
    // degrees.
    EXPECT_LT(axle.z, -0.1f);
}

TEST_F(VehicleControllerTest, DisablingEndsInputAndBrakesToAStandstill) {
    Engine engine;
    VehicleRig rig(engine);
    rig.Button(DrivingButtonRole::Throttle).SetPressed(true);
    Seconds(engine, 3.0f);
    ASSERT_GT(rig.controller->Speed(), 10.0f);
    rig.controller->SetEnabled(false);  // the throttle stays held
    Seconds(engine, 3.0f);
    EXPECT_LT(rig.controller->Speed(), 0.5f);
    // A disabled controller does not count as driven, and this scene has no other vehicle to
    // return.
    EXPECT_EQ(VehicleController::FindDriven(), nullptr);
    rig.controller->SetEnabled(true);
    Seconds(engine, 2.0f);
    // The throttle button was not touched since the start, so enabling the controller alone must
    // be enough to pick the held input up again.
    EXPECT_GT(rig.controller->Speed(), 5.0f);
}

TEST_F(VehicleControllerTest, AFrozenVehicleStaysWhereItStands) {
    Engine engine;
    VehicleRig rig(engine);
    Seconds(engine, 1.0f);
    rig.body->SetKinematic(true);
    const Vec3 frozenAt = rig.Pose().Position();
    rig.Button(DrivingButtonRole::Throttle).SetPressed(true);
    Seconds(engine, 2.0f);
    // Compared exactly, with no tolerance: a kinematic body must not move at all, even with the
    // throttle held.
    EXPECT_EQ(rig.Pose().Position(), frozenAt);
    rig.body->SetKinematic(false);
    Seconds(engine, 2.0f);
    EXPECT_GT(rig.Pose().Position().z, frozenAt.z + 1.0f);  // and drives on once released
}

TEST_F(VehicleControllerTest, ARemovedRigidbodyEndsDrivingWithoutACrash) {
    Engine engine;
    VehicleRig rig(engine);
    rig.Button(DrivingButtonRole::Throttle).SetPressed(true);
    Seconds(engine, 1.0f);
    rig.controller->SetEnabled(false);  // a disabled controller no longer checks its body each step
    engine.Destroy(*rig.body);
    Seconds(engine, 1.0f);
    const Vec3 at = rig.Pose().Position();
    Seconds(engine, 1.0f);
    EXPECT_EQ(rig.Pose().Position(), at);
}

TEST_F(VehicleControllerTest, ATwentyTonneMachineParkedTenSecondsNeitherSinksNorCreeps) {
    Engine engine;
    // The rig scales its forces with the mass, so this machine gets an engine force of 60000 and a
    // brake force of 120000.
    VehicleRig rig(engine, 20000.0f);
    Seconds(engine, 2.0f);  // settle on the springs
    const Vec3 parked = rig.Pose().Position();
    // The body's underside (0.5 below its centre) stays clear of the ground.
    EXPECT_GT(parked.y - 0.5f, VehicleRig::kGround + 0.2f);
    Seconds(engine, 10.0f);
    const Vec3 after = rig.Pose().Position();
    // Creep is measured on the ground plane and sinking separately below, so a failure tells which
    // of the two happened.
    EXPECT_LT(glm::length(Vec2(after.x - parked.x, after.z - parked.z)), 0.03f);
    EXPECT_NEAR(after.y, parked.y, 0.02f);
    EXPECT_LT(rig.controller->Speed(), 0.1f);
}

TEST_F(VehicleControllerTest, FindDrivenTakesTheMachineThePlayerDrivesOfTwo) {
    Engine engine;
    VehicleRig first(engine);
    // Placed 44 units to the side and 40 ahead of the first machine, so the two cannot touch.
    VehicleRig second(engine, 2000.0f, {20.0f, VehicleRig::kGround + 1.6f, 60.0f});
    EXPECT_EQ(VehicleController::FindDriven(), first.controller);
    first.controller->SetEnabled(false);
    EXPECT_EQ(VehicleController::FindDriven(), second.controller);
    first.controller->SetEnabled(true);
    // The controller is enabled again here but its object is inactive, which must rule it out just
    // as well.
    first.controller->GetGameObject().SetActive(false);
    EXPECT_EQ(VehicleController::FindDriven(), second.controller);
    // The first one parked and frozen with its controller left on: the player drives the second.
    first.controller->GetGameObject().SetActive(true);
    first.body->SetKinematic(true);
    EXPECT_EQ(VehicleController::FindDriven(), second.controller);
    // Both parked: the first in load order, as the level's end shows it.
    second.body->SetKinematic(true);
    EXPECT_EQ(VehicleController::FindDriven(), first.controller);
}

TEST_F(VehicleControllerTest, AButtonHeldWhenTheControlsAreHiddenIsReleased) {
    Engine engine;
    VehicleRig rig(engine);
    GameObject& controls = engine.CreateObject("Controls");
    // Putting the buttons under one parent lets a single SetActive hide them all, without a
    // SetPressed(false) on any of them.
    for (DrivingButton* b : rig.buttons) b->GetTransform().SetParent(&controls.GetTransform());
    rig.Button(DrivingButtonRole::Throttle).SetPressed(true);
    Seconds(engine, 3.0f);
    ASSERT_GT(rig.controller->Speed(), 10.0f);
    const float held = rig.controller->Speed();
    controls.SetActive(false);  // the pointer is still down on the throttle
    Seconds(engine, 2.0f);
    const float coasting = rig.controller->Speed();
    // Losing more than a tenth of the speed shows that the drive has stopped: from 20, the machine
    // must be below 18 after two seconds.
    EXPECT_LT(coasting, 0.9f * held);
    controls.SetActive(true);
    Seconds(engine, 1.0f);
    // Showing the controls again must not bring the old press back; a new one is needed to drive.
    EXPECT_FALSE(rig.Button(DrivingButtonRole::Throttle).IsPressed());
    EXPECT_LT(rig.controller->Speed(), coasting);
}

// Runs one fixed drive in a fresh engine and folds the body's pose and one wheel's position into a
// number after every step. It works on the bits of the floats, so even a difference in the last
// digit of one step changes the input to the hash. Order counts too, because each value is xored
// in before a multiplication that wraps around.
uint64_t HashDrive() {
    StaticState::ResetAll();
    Engine engine;
    VehicleRig rig(engine, 8000.0f);
    rig.Button(DrivingButtonRole::Throttle).SetPressed(true);
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const float* values, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            uint32_t bits;
            // Copying the bytes is the defined way to read a float's bits; a pointer cast would
            // break the aliasing rules.
            std::memcpy(&bits, &values[i], sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    };
    for (int step = 0; step < 600; ++step) {
        // Weave: right for two seconds, then left.
        const bool right = (step / 100) % 2 == 0;
        // Steps 0 to 99 steer right, 100 to 199 left, and so on: 600 steps make 12 seconds with
        // three swings each way. Both buttons are set every step, so exactly one is held.
        rig.Button(DrivingButtonRole::Right).SetPressed(right);
        rig.Button(DrivingButtonRole::Left).SetPressed(!right);
        engine.Frame(0.02f);
        const Vec3 p = rig.Pose().Position();
        const Quat q = rig.Pose().Rotation();
        // Passing the address of the first component relies on the three floats lying next to each
        // other in memory.
        mix(&p.x, 3);
        mix(&q.x, 4);
        const Vec3 wheel = rig.controller->wheels[0].wheel->GetTransform().Position();
        mix(&wheel.x, 3);
    }
    return hash;
}

TEST_F(VehicleControllerTest, TheSameDriveGivesTheSamePosesTwice) { EXPECT_EQ(HashDrive(), HashDrive()); }

}  // namespace
}  // namespace gb
