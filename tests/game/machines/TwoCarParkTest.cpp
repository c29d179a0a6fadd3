/*
 * Steps a whole engine frame by frame to check that a car resting in a parking trigger fills the
 * hub's bar, that a full bar hands over to a second car or wins the level, and that a worker's
 * greeting scene ends in the same win. The base fixture builds the world and the tests move cars
 * and call Frame, so the trigger contacts come from physics and not from the tests. The worker
 * fixture runs that setup first and adds its own scene. Results are read from scene objects and
 * from static state, namely the win flag and the cash.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/VehicleManagerScript.hpp"
#include "game/machines/VehiclePark.hpp"
#include "game/machines/WorkerScript.hpp"

namespace gb {
namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

/// The hub's park bar, the vehicle manager, a parking spot at the origin and cars made on demand.
class TwoCarParkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive an Engine, so they are cleared before the new world is built. A win flag
        // left set would end the waiting loops below at once.
        StaticState::ResetAll();
        Debug::SetQuiet(true);
        world = std::make_unique<Engine>();
        PlayerPrefs::SetInt("C_Level", 3);
        bar = world->CreateObject("ParkBar").AddComponent<Image>();
        bar->SetFillAmount(0.0f);
        hub = world->CreateObject("Hub").AddComponent<GamePlayScript>();
        hub->LevelTime.assign(26, 100.0f);
        hub->filler = bar;
        manager = world->CreateObject("Manager").AddComponent<VehicleManagerScript>();
        secondSpot = &world->CreateObject("SecondSpot");
        secondSpot->SetActive(false);
        manager->ParkingPositions = {secondSpot};
        secondCar = &world->CreateObject("SecondCar");
        // The controller sits on a child and not on SecondCar itself, so the hand-over test can
        // tell which of the two objects the camera follows.
        secondCarDrive = world->CreateObject("Car2", &secondCar->GetTransform()).AddComponent<VehicleController>();
        secondCar->SetActive(false);
        hub->CarCam = &world->CreateObject("CarCam");
        hub->CarCam->AddComponent<DrivingCamera>();
        spotObject = &world->CreateObject("Spot");
        auto* trigger = spotObject->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        // Around the origin this reaches 4 m along z, and a car's hull adds 2.1 m. A car at z = 0
        // is inside, while one at z = 30 or 40 is well clear.
        trigger->size = Vec3(6.0f, 3.0f, 8.0f);
        spot = spotObject->AddComponent<VehiclePark>();  // takes the hub's park bar at start
        spot->SecondCar = secondCar;
    }
    void TearDown() override {
        // The world goes first, so nothing its objects do while being destroyed can write into the
        // freshly reset statics.
        world.reset();
        StaticState::ResetAll();
    }

    /// A car whose tagged collider sits two levels below its root, as in the car prefab.
    GameObject& Car(const char* tag, Vec3 position) {
        GameObject& car = world->CreateObject(tag);
        car.GetTransform().SetPosition(position);
        auto* body = car.AddComponent<Rigidbody>();
        body->mass = 1200.0f;
        // The fixture builds no ground, so with gravity on the car would fall out of the trigger.
        body->useGravity = false;
        car.AddComponent<VehicleController>();
        GameObject& shell = world->CreateObject("Body", &car.GetTransform());
        GameObject& hull = world->CreateObject("Hull", &shell.GetTransform());
        // The tag goes on the hull, where the collider is, and not on the root, which merely has
        // the same text as its name. The spot has to climb from the hull to reach the body and the
        // controller.
        hull.tag = tag;
        hull.AddComponent<BoxCollider>()->size = Vec3(1.8f, 1.4f, 4.2f);
        return car;
    }

    void Frame() { world->Frame(kStep); }

    std::unique_ptr<Engine> world;
    Image* bar = nullptr;
    GamePlayScript* hub = nullptr;
    VehicleManagerScript* manager = nullptr;
    GameObject* secondSpot = nullptr;
    GameObject* secondCar = nullptr;
    VehicleController* secondCarDrive = nullptr;
    GameObject* spotObject = nullptr;
    Ref<VehiclePark> spot;  // reads empty once the spot has removed itself
};

TEST_F(TwoCarParkTest, FirstCarFillsByAStepPerPhysicsStepAndHandsOverToTheSecondCar) {
    GameObject& car = Car("car1", Vec3(0));
    float expected = 0.0f;
    int steps = 0;
    while (!secondCar->IsActiveSelf() && steps < 400) {
        Frame();
        ++steps;
        // Repeats the spot's own clamped addition, so the floats can be compared exactly.
        // VehiclePark::kStep is the fill gained per physics step, whereas the kStep of this file
        // is a time in seconds.
        expected = std::min(1.0f, expected + VehiclePark::kStep);
        // The step that hands over also empties the bar, so the running total is compared just up
        // to the step before it.
        if (!secondCar->IsActiveSelf()) {
            ASSERT_EQ(bar->GetFillAmount(), expected) << "step " << steps;
        }
    }
    ASSERT_TRUE(secondCar->IsActiveSelf());
    EXPECT_FALSE(spot);  // the spot is gone after that step
    int expectedSteps = 0;
    // Counted by adding rather than dividing, since rounding could shift the result by a step. The
    // clamp makes the sum land on exactly 1, which ends the loop.
    for (float f = 0.0f; f != 1.0f; f = std::min(1.0f, f + VehiclePark::kStep)) ++expectedSteps;
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_EQ(bar->GetFillAmount(), 0.0f);
    EXPECT_TRUE(secondCar->IsActiveSelf());
    EXPECT_TRUE(secondSpot->IsActiveSelf());
    EXPECT_EQ(manager->MaterialCount(), 1);
    // This is the hull made in Car. Without its tag, the parked car no longer counts as the first
    // car.
    EXPECT_EQ(car.GetTransform().GetChild(0)->GetChild(0)->GetGameObject().tag, "Untagged");
    EXPECT_FALSE(car.GetComponent<VehicleController>()->IsEnabled());
    EXPECT_TRUE(car.GetComponent<Rigidbody>()->IsKinematic());
    // The camera follows the child that carries the controller, not the SecondCar root.
    EXPECT_EQ(hub->CarCam->GetComponent<DrivingCamera>()->target.Get(), &secondCarDrive->GetGameObject());
    EXPECT_FALSE(GamePlayScript::GameComplete);
}

// The tag decides what a full bar does: "car2" wins the level and leaves the second car inactive,
// where "car1" would have switched it on.
TEST_F(TwoCarParkTest, LeavingCostsATenthAtOnceAndTheSecondCarWinsTheLevelOnce) {
    GameObject& car = Car("car2", Vec3(0));
    for (int step = 0; step < 60; ++step) Frame();
    const float before = bar->GetFillAmount();
    car.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 30.0f));
    Frame();
    EXPECT_NEAR(bar->GetFillAmount(), before - VehiclePark::kLeavePenalty, 1e-6f);
    Frame();
    EXPECT_NEAR(bar->GetFillAmount(), before - VehiclePark::kLeavePenalty, 1e-6f);  // a drop, not a drain

    car.GetTransform().SetPosition(Vec3(0));
    // Stops at the win or after 400 frames, which is 8 s, so a bar that stalls fails the next
    // assertion instead of hanging the run.
    for (int step = 0; step < 400 && !GamePlayScript::GameComplete; ++step) Frame();
    ASSERT_TRUE(GamePlayScript::GameComplete);
    EXPECT_FALSE(spot);
    EXPECT_FALSE(secondCar->IsActiveSelf());
    // The cash is noted right after the win, and ten further frames must not pay it again.
    const int paid = DatabaseManager::GetCash();
    for (int step = 0; step < 10; ++step) Frame();
    EXPECT_EQ(DatabaseManager::GetCash(), paid);
}

/// The meeting scene: a worker 2 m from its target, the camera, the panels and the car's drive.
class WorkerSceneTest : public TwoCarParkTest {
protected:
    void SetUp() override {
        TwoCarParkTest::SetUp();
        // At z = 40 this car is outside the parking trigger, so the win can come from the worker's
        // scene alone.
        GameObject& car = Car("car", Vec3(0.0f, 0.0f, 40.0f));
        drive = car.GetComponent<VehicleController>();
        drive->SetEnabled(false);
        carControls = &world->CreateObject("CarControls");
        hub->CarControls = carControls;
        GameObject& scene = world->CreateObject("WorkerData");
        target = &world->CreateObject("Target", &scene.GetTransform());
        target->GetTransform().SetPosition(Vec3(2.0f, 0.0f, 0.0f));
        cam = &world->CreateObject("Cam", &scene.GetTransform());
        camTarget = &world->CreateObject("CamTarget", &scene.GetTransform());
        camTarget->GetTransform().SetPosition(Vec3(0.0f, 3.0f, -4.0f));
        shot = &world->CreateObject("Shot", &scene.GetTransform());
        shot->GetTransform().SetPosition(Vec3(2.0f, 2.0f, -3.0f));
        shot->GetTransform().SetEulerAngles(Vec3(10.0f, 30.0f, 0.0f));
        panel = &world->CreateObject("Panel", &scene.GetTransform());
        panel->SetActive(false);
        empty = &world->CreateObject("Empty", &scene.GetTransform());
        empty->SetActive(false);
        GameObject& workerObject = world->CreateObject("Worker", &scene.GetTransform());
        worker = workerObject.AddComponent<WorkerScript>();
        worker->target = target;
        worker->CamTarget = camTarget;
        worker->Cam = cam;
        worker->CamTrans = shot;
        worker->Panel = panel;
        worker->EmptyPanel = empty;
        worker->rDrive = drive;
        // A speed of 2 takes about 2 s for the 2 m walk, as the frame counts in the test expect,
        // so the real pace is half this number.
        worker->speed = 2.0f;
        worker->W_Anim = workerObject.AddComponent<Animator>();
        worker->C_Anim = car.AddComponent<Animator>();
    }

    VehicleController* drive = nullptr;
    GameObject* carControls = nullptr;
    GameObject* target = nullptr;
    GameObject* cam = nullptr;
    GameObject* camTarget = nullptr;
    GameObject* shot = nullptr;
    GameObject* panel = nullptr;
    GameObject* empty = nullptr;
    WorkerScript* worker = nullptr;
};

TEST_F(WorkerSceneTest, WorkerWalksGreetsWaitsForThePlayerThenTheCarIsHandedBackAndTheLevelWon) {
    Frame();
    EXPECT_FALSE(carControls->IsActiveSelf());
    // 2 m at 1 m/s: still walking at 1.9 s, greeting from 2 s.
    for (int frame = 0; frame < 94; ++frame) Frame();
    // One frame plus 94 makes 95, or 1.9 s. The ten that follow bring it to 2.1 s, so the arrival
    // is bracketed by 0.1 s on both sides.
    EXPECT_FALSE(worker->W_Anim->GetBool("salam"));
    EXPECT_TRUE(worker->moveToPos);
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_FALSE(worker->moveToPos);
    EXPECT_TRUE(worker->W_Anim->GetBool("salam"));
    EXPECT_TRUE(worker->C_Anim->GetBool("salam"));
    // Waits up to 6 s for the panel, because its exact delay after the greeting is not what is
    // checked here.
    for (int frame = 0; frame < 300 && !panel->IsActiveSelf(); ++frame) Frame();
    ASSERT_TRUE(panel->IsActiveSelf());
    EXPECT_NEAR(glm::length(cam->GetTransform().Position() - shot->GetTransform().Position()), 0.0f, 1e-4f);
    EXPECT_FALSE(GamePlayScript::GameComplete);

    worker->ActiveNext();
    worker->ActiveNext();  // a second press changes nothing
    EXPECT_TRUE(worker->W_Anim->GetBool("salam1"));
    // The state expected at one time after the press: the cut panel, the scene camera, the car's
    // drive and the win.
    struct Moment {
        float at;  // seconds after the press
        bool cut, camera, driving, won;
    };
    // The samples lie 0.1 s off the changes at 2, 3 and 4 s: the cut panel appears, then the
    // camera gives way to the drive, then the panel goes and the level is won.
    const Moment moments[] = {{1.9f, false, true, false, false}, {2.1f, true, true, false, false},
                              {3.1f, true, false, true, false}, {4.1f, false, false, true, true}};
    float elapsed = 0.0f;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Elapsed carries over between samples, so the second one runs just the ten frames from
        // 1.9 to 2.1 s. The small margin keeps rounding in the sum from adding a frame.
        for (; elapsed < m.at - 1e-4f; elapsed += kStep) Frame();
        EXPECT_EQ(empty->IsActiveSelf(), m.cut);
        EXPECT_EQ(cam->IsActiveSelf(), m.camera);
        EXPECT_EQ(drive->IsEnabled(), m.driving);
        EXPECT_EQ(GamePlayScript::GameComplete, m.won);
    }
    const int paid = DatabaseManager::GetCash();
    EXPECT_GT(paid, 0);
    for (int frame = 0; frame < 100; ++frame) Frame();
    EXPECT_EQ(DatabaseManager::GetCash(), paid);
}

// With no distance left to walk, the greeting must start within a single frame.
TEST_F(WorkerSceneTest, WorkerAlreadyAtItsTargetGreetsAtOnce) {
    worker->moveToPos = false;
    worker->GetTransform().SetPosition(target->GetTransform().Position());
    Frame();
    EXPECT_TRUE(worker->W_Anim->GetBool("salam"));
}

}  // namespace
}  // namespace gb
