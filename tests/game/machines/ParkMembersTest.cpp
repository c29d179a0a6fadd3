/*
 * Runs the vehicle scripts TransporterTuckScript, VehicleTrigger, CarScript and Beauer against a
 * trigger box and checks how standing on it fills the hub's bar, how leaving drains it, and how a
 * full bar wins the level or starts the next stage. The fixture builds a small world, Vehicle puts
 * a body carrying one script into it, and the tests step frames and compare the bar with rate
 * times time. The win flag, the clock, the cash and the slider values are reached through statics,
 * so they are reset between worlds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/media/Spin.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/Beauer.hpp"
#include "game/machines/CarScript.hpp"
#include "game/machines/SliderHandler.hpp"
#include "game/machines/TransporterTuckScript.hpp"
#include "game/machines/VehicleTrigger.hpp"

namespace gb {
namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

/// The hub with its park bar, one park marker at the origin, and vehicles made on demand.
class ParkMembersTest : public ::testing::Test {
protected:
    void SetUp() override { Rebuild(); }
    void TearDown() override {
        // The engine goes first, so its objects are destroyed while the statics they may use still
        // hold their values.
        world.reset();
        StaticState::ResetAll();
    }

    /// A fresh engine with the hub and the marker.
    void Rebuild() {
        // Tests also call this inside loops, to give each case an empty bar and no cash. It
        // replaces bar, hub and marker, so a pointer or reference taken from the earlier world
        // must not be used afterwards.
        world.reset();
        StaticState::ResetAll();
        Debug::ClearLines();
        world = std::make_unique<Engine>();
        Engine& engine = *world;
        PlayerPrefs::SetInt("C_Level", 3);
        GameObject& barObject = engine.CreateObject("ParkBar");
        bar = barObject.AddComponent<Image>();
        bar->SetFillAmount(0.0f);
        GameObject& hubObject = engine.CreateObject("Hub");
        hub = hubObject.AddComponent<GamePlayScript>();
        // Three entries for a C_Level of 3. 100 seconds is longer than any test here runs, so the
        // countdown does not end a level by itself.
        hub->LevelTime = {100.0f, 100.0f, 100.0f};
        hub->filler = bar;
        marker = &engine.CreateObject("Marker");
        marker->tag = "park";
        auto* trigger = marker->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        // Two metres longer than the 10 m vehicle box and 3.5 m wider, so a vehicle at the origin
        // lies wholly inside.
        trigger->size = Vec3(6.0f, 3.0f, 12.0f);
    }

    /// A vehicle body floating at `position` (no gravity, so it stays where it is put).
    template <class Member>
    GameObject& Vehicle(const char* name, Vec3 position) {
        GameObject& v = world->CreateObject(name);
        v.GetTransform().SetPosition(position);
        auto* body = v.AddComponent<Rigidbody>();
        body->mass = 12000.0f;
        body->useGravity = false;
        v.AddComponent<BoxCollider>()->size = Vec3(2.5f, 2.0f, 10.0f);
        // Added last, so the body and the collider are already there when the script starts.
        v.AddComponent<Member>();
        return v;
    }

    void Frame() { world->Frame(kStep); }

    std::unique_ptr<Engine> world;
    Image* bar = nullptr;
    GamePlayScript* hub = nullptr;
    GameObject* marker = nullptr;
};

TEST_F(ParkMembersTest, TwoTrucksOnOneMarkerAddTheirWritesInEachFrame) {
    Vehicle<TransporterTuckScript>("TruckA", Vec3(0, 0, 0));
    // This box reaches z = 7, a metre past the trigger's end at 6, so overlapping the trigger is
    // enough to fill the bar; the truck need not be wholly inside.
    Vehicle<TransporterTuckScript>("TruckB", Vec3(1, 0, 2));
    float expected = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        // Adds 0.25 * 0.02 = 0.005 once per truck and clamps each time. The comparison below is
        // exact, and a single addition of 0.01 per frame could round differently. After 60 frames
        // the sum is about 0.6.
        for (int truck = 0; truck < 2; ++truck) expected = std::min(1.0f, expected + TransporterTuckScript::kRate * kStep);
        ASSERT_EQ(bar->GetFillAmount(), expected) << "frame " << frame;
    }
    EXPECT_GT(bar->GetFillAmount(), 0.59f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
}

TEST_F(ParkMembersTest, TransportTruckHeldOnTheMarkerFillsDrainsAndCompletesOnceTheBarIsFull) {
    GameObject& truck = Vehicle<TransporterTuckScript>("Truck", Vec3(0, 0, 0));
    auto* body = truck.GetComponent<Rigidbody>();
    auto* member = truck.GetComponent<TransporterTuckScript>();

    for (int frame = 0; frame < 40; ++frame) Frame();
    const float parked = bar->GetFillAmount();
    // 40 frames of 0.005 each, so the very first frame already counts.
    EXPECT_NEAR(parked, 0.2f, 1e-5f);

    // Driving out drains the bar at the same rate; it does not go below 0.
    body->SetVelocity(Vec3(0.0f, 0.0f, 60.0f));
    // At 60 m/s the truck covers 1.2 m a frame, and its box clears the trigger after 11 m (half
    // lengths 6 + 5), in about 10 frames. The limit of 30 keeps a failure from looping for ever.
    for (int frame = 0; frame < 30 && member->IsParked(); ++frame) Frame();
    body->SetVelocity(Vec3(0.0f));
    ASSERT_FALSE(member->IsParked());
    const float left = bar->GetFillAmount();
    for (int frame = 0; frame < 20; ++frame) Frame();
    // 20 frames take off 0.1 from a bar that held about 0.2 or more, so the floor is not reached
    // yet. The 100 frames that follow could take off another 0.5 and do reach it.
    EXPECT_NEAR(bar->GetFillAmount(), left - 20 * TransporterTuckScript::kRate * kStep, 1e-5f);
    for (int frame = 0; frame < 100; ++frame) Frame();
    EXPECT_EQ(bar->GetFillAmount(), 0.0f);

    // Back on the marker it fills from where it stands; the step after it reads exactly 1 wins.
    truck.GetTransform().SetPosition(Vec3(0, 0, 0));
    int fullAt = -1;
    for (int frame = 0; frame < 400 && !GamePlayScript::GameComplete; ++frame) {
        // Read before the step, because the win is due exactly one step after the bar reaches 1. A
        // script that completed in the same step that fills the bar, or a step too late, fails the
        // check below.
        const bool fullBefore = bar->GetFillAmount() == 1.0f;
        Frame();
        if (fullBefore) fullAt = frame;
        ASSERT_EQ(GamePlayScript::GameComplete, fullBefore) << "frame " << frame;
    }
    ASSERT_TRUE(GamePlayScript::GameComplete);
    // 200 steps of 0.005 fill an empty bar, frames 0 to 199, so the win falls on about frame 200;
    // the bound leaves a frame of slack.
    EXPECT_GE(fullAt, 199);  // 0.25 per second from empty takes four seconds
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(marker->IsActiveSelf());
    // Unlike VehicleTrigger and CarScript, this script stays enabled after the win.
    EXPECT_TRUE(member->IsEnabled());
    // The exact sum, 1000 plus the whole seconds of currentTime, also shows that the reward was
    // paid only once.
    EXPECT_EQ(DatabaseManager::GetCash(), 1000 + static_cast<int>(GamePlayScript::currentTime));
}

TEST_F(ParkMembersTest, VehicleTriggerCompletesOnceAndNotAfterTheLevelHasEnded) {
    struct Case {
        bool endedBefore;  // the countdown has already failed the level
        bool expectWin;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.endedBefore);
        Rebuild();
        GameObject& car = Vehicle<VehicleTrigger>("Car", Vec3(0, 0, 0));
        // The car is already on the marker when the flag is set, so the second case covers a level
        // that ends under a parked vehicle.
        Frame();
        GamePlayScript::GameComplete = c.endedBefore;
        // At 0.2 per second the bar needs 250 frames; the other 150 give a repeated win the chance
        // to show.
        for (int frame = 0; frame < 400; ++frame) Frame();
        // Cash stands for the win here, since GameComplete is set by hand in the second case and
        // tells nothing.
        EXPECT_EQ(DatabaseManager::GetCash() > 0, c.expectWin);
        EXPECT_EQ(marker->IsActiveSelf(), !c.expectWin);
        EXPECT_EQ(car.GetComponent<Rigidbody>()->IsKinematic(), c.expectWin);
        EXPECT_EQ(car.GetComponent<VehicleTrigger>()->IsEnabled(), !c.expectWin);
        if (c.expectWin) {
            EXPECT_EQ(bar->GetFillAmount(), 0.0f);
            EXPECT_EQ(std::count(Debug::Lines().begin(), Debug::Lines().end(), "Here"), 1);
        }
    }
}

TEST_F(ParkMembersTest, EachMemberFillsAndDrainsTheBarAtItsOwnRate) {
    struct Case {
        const char* member;
        // Written out as numbers instead of taken from the scripts, so a changed rate in a script
        // fails the test.
        float rate;  // bar per second
        // Makes the vehicle on call, since it must go into the world that Rebuild has just made.
        // It also hides the script type, which is a template argument of Vehicle, so that one
        // table can hold all the cases.
        std::function<GameObject&()> make;
    };
    const Case cases[] = {
        {"TransporterTuckScript", 0.25f, [this]() -> GameObject& { return Vehicle<TransporterTuckScript>("V", Vec3(0)); }},
        {"VehicleTrigger", 0.2f, [this]() -> GameObject& { return Vehicle<VehicleTrigger>("V", Vec3(0)); }},
        {"CarScript", 0.2f, [this]() -> GameObject& { return Vehicle<CarScript>("V", Vec3(0)); }},
        {"Beauer", 0.3f, [this]() -> GameObject& { return Vehicle<Beauer>("V", Vec3(0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Rebuild();
        GameObject& vehicle = c.make();
        float expected = 0.0f;
        for (int frame = 0; frame < 50; ++frame) {
            Frame();
            expected = std::min(1.0f, expected + c.rate * kStep);
            ASSERT_EQ(bar->GetFillAmount(), expected) << "frame " << frame;
        }
        // The box now spans z 35 to 45, well clear of the trigger's end at 6.
        vehicle.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 40.0f));
        Frame();  // the leave step
        // Read after the leave step, so whatever that step does to the bar is not counted. Ten
        // steps at 0.2 per second then take off 0.04, far too little to empty the bar and hide the
        // rate behind the floor.
        const float left = bar->GetFillAmount();
        for (int frame = 0; frame < 10; ++frame) Frame();
        EXPECT_NEAR(bar->GetFillAmount(), left - 10 * c.rate * kStep, 1e-6f);
        EXPECT_FALSE(GamePlayScript::GameComplete);
    }
}

TEST_F(ParkMembersTest, CarAtTheMeetingPointShowsTheWorkerSceneAndTheFinalMarkerThenParksThereForGood) {
    // Changed before any vehicle exists, so the car meets the marker as a meeting point from its
    // first step.
    marker->tag = "meetPoint";
    GameObject& worker = world->CreateObject("WorkerScene");
    worker.SetActive(false);
    GameObject& finalMarker = world->CreateObject("FinalPosition");
    finalMarker.tag = "park";
    finalMarker.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 60.0f));
    auto* finalTrigger = finalMarker.AddComponent<BoxCollider>();
    finalTrigger->isTrigger = true;
    finalTrigger->size = Vec3(6.0f, 3.0f, 12.0f);
    finalMarker.SetActive(false);
    GameObject& car = Vehicle<CarScript>("Car", Vec3(0, 0, 0));
    auto* member = car.GetComponent<CarScript>();
    member->WorkerData = &worker;
    member->FinalPosition = &finalMarker;

    for (int frame = 0; frame < 400 && marker->IsActiveSelf(); ++frame) Frame();
    ASSERT_FALSE(marker->IsActiveSelf());
    EXPECT_TRUE(worker.IsActiveSelf());
    EXPECT_TRUE(finalMarker.IsActiveSelf());
    EXPECT_TRUE(car.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_FALSE(GamePlayScript::GameComplete);  // the worker scene wins the level, not the car
    // The car still stands where the marker was, yet it no longer counts as parked once the marker
    // is hidden.
    EXPECT_FALSE(member->IsParked());
    Frame();
    EXPECT_EQ(bar->GetFillAmount(), 0.0f);

    // On the final marker the bar fills again and the car parks for good.
    car.GetComponent<Rigidbody>()->SetKinematic(false);
    car.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 60.0f));
    for (int frame = 0; frame < 400 && !GamePlayScript::GameComplete; ++frame) Frame();
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_FALSE(finalMarker.IsActiveSelf());
    EXPECT_FALSE(member->IsEnabled());
    EXPECT_EQ(bar->GetFillAmount(), 0.0f);
    const int paid = DatabaseManager::GetCash();
    EXPECT_GT(paid, 0);
}

/// The rig with its mast, drill head and drill spin, the hub's hands and panels.
class BeauerTest : public ParkMembersTest {
protected:
    void SetUp() override {
        ParkMembersTest::SetUp();
        for (auto field : {&GamePlayScript::FadePanel, &GamePlayScript::BeuerTutorialhand1, &GamePlayScript::BeuerTutorialhand2,
                           &GamePlayScript::CarControls, &GamePlayScript::TruckControls}) {
            GameObject& panel = world->CreateObject("Panel");
            // Only the car controls start shown, so a panel found active later was shown by the
            // script.
            panel.SetActive(field == &GamePlayScript::CarControls);
            hub->*field = &panel;
        }
        // The rig starts on the marker and fills the bar as soon as frames run, so a test that
        // steps frames without wanting to park has to move it away first.
        GameObject& rig = Vehicle<Beauer>("Rig", Vec3(0, 0, 0));
        beauer = rig.GetComponent<Beauer>();
        GameObject& mast = world->CreateObject("Mast", &rig.GetTransform());
        GameObject& head = world->CreateObject("Head", &mast.GetTransform());
        beauer->truckBackSide = &mast;
        beauer->Ramba = &head;
        beauer->min = 0.0f;
        beauer->max = 3.0f;
        beauer->smoothVal = 1.5f;
        beauer->anim = head.AddComponent<Spin>();
        beauer->anim->SetEnabled(false);
        beauer->targetPos = Vec3(2.0f, 0.0f, 1.0f);
        beauer->targetRotation = Vec3(0.0f, 90.0f, 0.0f);
        // Hidden at first. The script shows it when the rig is set on its drilling pose, and the
        // tests use that as the sign that the pose has been taken.
        digPoint = &world->CreateObject("DigPoint");
        digPoint->SetActive(false);
        beauer->digPoint = digPoint;
    }
    void TearDown() override {
        // These are statics, and the slider test ends with both at -1.
        SliderHandler::Slider1Val = SliderHandler::Slider2Val = 0.0f;
        ParkMembersTest::TearDown();
    }

    float MastPitch() const {
        // Angles above 180 are turned into negative ones: a mast raised by 30 degrees reads 330
        // and is returned as -30. This is the world angle, which matches the mast's own pitch only
        // while the rig stands level.
        const float x = beauer->truckBackSide->GetTransform().EulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }

    Beauer* beauer = nullptr;
    GameObject* digPoint = nullptr;
};

TEST_F(BeauerTest, FullBarFadesAndOneSecondLaterSetsTheRigOnItsDrillingPose) {
    int fullAt = -1;
    for (int frame = 0; frame < 400 && !hub->FadePanel->IsActiveSelf(); ++frame) {
        Frame();
        fullAt = frame;
    }
    ASSERT_TRUE(hub->FadePanel->IsActiveSelf());
    // Each step adds 0.006, so the bar needs 167 steps, frames 0 to 166, and the fade cannot come
    // sooner.
    EXPECT_GE(fullAt, 166);  // 0.3 per second from empty
    EXPECT_TRUE(hub->TruckControls->IsActiveSelf());
    EXPECT_FALSE(digPoint->IsActiveSelf());
    // 48 frames are 0.96 s, and the four after them bring the wait to 1.04 s, so the pose must be
    // taken within two frames of one second.
    for (int frame = 0; frame < 48; ++frame) Frame();
    EXPECT_FALSE(digPoint->IsActiveSelf());  // still inside the fade's second
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_TRUE(digPoint->IsActiveSelf());
    EXPECT_FALSE(marker->IsActiveSelf());
    const Transform& rig = beauer->GetTransform();
    EXPECT_NEAR(glm::length(rig.Position() - beauer->targetPos), 0.0f, 1e-4f);
    EXPECT_NEAR(rig.EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_TRUE(beauer->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_EQ(bar->GetFillAmount(), 0.0f);
    EXPECT_FALSE(bar->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(hub->CarControls->IsActiveSelf());
    EXPECT_TRUE(hub->BeuerTutorialhand1->IsActiveSelf());
    EXPECT_FALSE(GamePlayScript::GameComplete);
}

// A drilling spot turned with its site carries the pose: the rig takes the pose object's world
// position and turn, whatever its slot's turn, and the numbers are not read.
TEST_F(BeauerTest, APoseObjectGivesTheDrillingPoseInTheSpotsOwnTurn) {
    GameObject& spot = world->CreateObject("Spot");
    spot.GetTransform().SetPositionAndRotation(Vec3(6.0f, 0.0f, -3.0f), math::FromEuler(Vec3(0.0f, -90.0f, 0.0f)));
    GameObject& pose = world->CreateObject("RigPose", &spot.GetTransform());
    pose.GetTransform().SetLocalPosition(Vec3(0.0f, -0.04f, 1.0f));
    beauer->drillingPose = &pose;
    // Filling takes about 167 frames and the fade another 50, so 400 is ample.
    for (int frame = 0; frame < 400 && !digPoint->IsActiveSelf(); ++frame) Frame();
    ASSERT_TRUE(digPoint->IsActiveSelf());
    const Transform& rig = beauer->GetTransform();
    // A turn of -90 degrees about y takes the local (0, -0.04, 1) to (-1, -0.04, 0), and adding
    // the spot's (6, 0, -3) gives this point. targetPos would have put the rig at (2, 0, 1)
    // instead.
    EXPECT_NEAR(glm::length(rig.Position() - Vec3(5.0f, -0.04f, -3.0f)), 0.0f, 1e-4f);
    // The spot's -90 degrees read as 270; targetRotation would have given 90.
    EXPECT_NEAR(rig.EulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(BeauerTest, SlidersPitchTheMastAndSlideTheHeadWithinTheirLimits) {
    struct Case {
        float slider1, slider2;
        int frames;
        float pitch, headZ;  // expected after the frames, from rest
    };
    beauer->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 40.0f));  // away from the marker
    // The rows run on from one another without a reset. The third starts at -30 and has 50 degrees
    // to go, 84 frames at 0.6 degrees a frame; the fourth comes back through 80 degrees in 134
    // frames. 200 frames cover both and leave time to overrun a limit that does not hold.
    const Case cases[] = {
        {0.4f, -0.4f, 20, 0.0f, 0.0f},  // inside the dead zone nothing moves
        {1.0f, 0.0f, 50, -30.0f, 0.0f},  // 30 degrees per second up
        {1.0f, 1.0f, 200, -80.0f, 3.0f},  // both stop at their limits
        {-1.0f, -1.0f, 200, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        SliderHandler::Slider1Val = c.slider1;
        SliderHandler::Slider2Val = c.slider2;
        for (int frame = 0; frame < c.frames; ++frame) Frame();
        EXPECT_NEAR(MastPitch(), c.pitch, 1e-3f);
        EXPECT_NEAR(beauer->Ramba->GetTransform().LocalPosition().z, c.headZ, 1e-5f);
    }
    // The hand moved on once, the first time the mast stood upright, and stays moved.
    EXPECT_TRUE(beauer->FirstStepDone());
    EXPECT_TRUE(hub->BeuerTutorialhand2->IsActiveSelf());
    EXPECT_FALSE(hub->BeuerTutorialhand1->IsActiveSelf());
}

TEST_F(BeauerTest, DrillButtonTogglesTheSpinAndStopDrillingLeavesTheFlag) {
    beauer->OilDrill();
    EXPECT_TRUE(Beauer::isDrilling);
    EXPECT_TRUE(beauer->anim->IsEnabled());
    beauer->OilDrill();
    EXPECT_FALSE(beauer->anim->IsEnabled());
    // The third press sets the spin running again, so that StopDrilling has something to stop. It
    // ends the spin alone: Beauer::isDrilling is still true afterwards, so the flag does not tell
    // whether the drill is turning.
    beauer->OilDrill();
    beauer->StopDrilling();
    EXPECT_FALSE(beauer->anim->IsEnabled());
    EXPECT_TRUE(Beauer::isDrilling);
}

}  // namespace
}  // namespace gb
