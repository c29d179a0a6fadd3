/*
 * Checks how a parked truck unloads its planks, how one plank flies to its slot, and how level and
 * speed drive the site's dressing and a track's texture. The truck tests use a hub fixture: the
 * truck fills a parking bar inside the drop marker, is brought to a halt, and its manager then
 * switches on one plank's Move after another. The remaining tests make their own Engine and call
 * StaticState::ResetAll before and after, because preferences and other static state would
 * otherwise pass from one test to the next. Components are set up before the frame in which they
 * start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtx/norm.hpp>

#include "engine/core/Time.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/HubFixture.hpp"
#include "game/machines/ChainHandler.hpp"
#include "game/machines/Move.hpp"
#include "game/missions/FactoryBaseStatus.hpp"
#include "game/missions/PlankManger.hpp"

namespace gb {
namespace {

constexpr float kStep = 0.02f;

/// The hub with both bars and the camera objects, and a plank truck with `planks` planks and
/// as many slots, standing in its drop marker.
class PlankTruckTest : public test::HubFixture {
protected:
    // Builds the scene in the order the manager needs: planks and slots are complete before it is
    // added, and its references are filled in before the closing frame starts it.
    void Build(int planks) {
        StartHub(20);
        hub->filler = engine->CreateObject("ParkBar").AddComponent<Image>();
        hub->filler->SetFillAmount(0.0f);
        hub->CarCam = &engine->CreateObject("CarCam");
        hub->FadePanel = &engine->CreateObject("Fade");
        hub->FadePanel->SetActive(false);
        GameObject& marker = engine->CreateObject("Drop");
        marker.tag = "drop";
        auto* trigger = marker.AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vec3(6.0f);
        truck = &engine->CreateObject("Truck");
        // One unit off the marker's centre but inside its reach of 3, so that a test can see the
        // truck drawn to the centre when it parks.
        truck->GetTransform().SetPosition(Vec3(1, 0, 0));
        truck->AddComponent<Rigidbody>()->useGravity = false;
        truck->AddComponent<BoxCollider>()->size = Vec3(2.0f);
        GameObject& load = engine->CreateObject("Planks", &truck->GetTransform());
        GameObject& slots = engine->CreateObject("Slots");
        for (int i = 0; i < planks; ++i) {
            GameObject& plank = engine->CreateObject("Plank" + std::to_string(i), &load.GetTransform());
            // A plank's mover waits switched off. Enabling it is how the manager sends the plank
            // on its way, and so how the tests notice a departure.
            plank.AddComponent<Move>()->SetEnabled(false);
            // Each slot stands at its own x, well away from the truck.
            engine->CreateObject("Slot" + std::to_string(i), &slots.GetTransform()).GetTransform().SetPosition(Vec3(30.0f + i, 5, 0));
        }
        camera = &engine->CreateObject("SecondCam");
        camera->SetActive(false);
        manager = truck->AddComponent<PlankManger>();
        manager->allPlanks = &load;
        manager->allPositions = &slots;
        manager->TargetRotation = &engine->CreateObject("Staging");
        manager->SecondCam = camera;
        manager->time = 1.0f;
        engine->Frame(kStep);
    }
    // Looks for the planks at the root of the scene, where they are only after the truck has let
    // go of them. Calling it before unloading has begun would find nothing and read through null.
    Move* Mover(int i) { return engine->Find("/Planks/Plank" + std::to_string(i))->GetComponent<Move>(); }

    GameObject* truck = nullptr;
    GameObject* camera = nullptr;
    PlankManger* manager = nullptr;
};

TEST_F(PlankTruckTest, PlanksFlyLastFirstOneEverySecondAndTheLevelEndsHalfASecondAfterTheLast) {
    Build(3);
    // 0.3 per second: the bar is full after about 3.3 s in the marker.
    RunFor(3.2f);
    EXPECT_FALSE(manager->Unloading());
    // At 0.3 per second the bar stands at 0.96 after 3.2 s and would reach 1.02 after 3.4 s, so
    // the two checks enclose the moment it fills.
    RunFor(0.2f);
    ASSERT_TRUE(manager->Unloading());
    EXPECT_FALSE(Shown(hub->CarCam));
    EXPECT_TRUE(Shown(hub->FadePanel));
    EXPECT_FALSE(hub->filler->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(truck->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_NEAR(truck->GetTransform().Position().x, 0.0f, 1e-4f);

    RunFor(1.0f);  // parked for 1 s: the unloading camera takes over
    EXPECT_TRUE(camera->IsActiveSelf());
    EXPECT_EQ(engine->Find("/Planks")->GetTransform().Parent(), nullptr);
    // Pairs of plank and level bar at its departure. The bar counts the planks sent before, so the
    // last plank leaves first with the bar at 0 and the next at one third.
    const std::pair<int, float> order[] = {{2, 0.0f}, {1, 1.0f / 3.0f}, {0, 2.0f / 3.0f}};
    for (auto [plank, bar] : order) {
        EXPECT_FALSE(Mover(plank)->IsEnabled());
        RunFor(1.0f);
        EXPECT_TRUE(Mover(plank)->IsEnabled()) << plank;
        // Slots are filled from the front while planks leave from the back: plank 2 goes to slot 0
        // and plank 0 to slot 2.
        EXPECT_EQ(Mover(plank)->currentObject.Get(), engine->Find("/Slots/Slot" + std::to_string(2 - plank))) << plank;
        EXPECT_NEAR(hub->Stonefiller->GetFillAmount(), bar, 1e-6f) << plank;
    }
    // The checks at 0.4 s and 0.6 s after the last plank enclose the half second before the level
    // ends.
    RunFor(0.4f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    RunFor(0.2f);
    EXPECT_TRUE(GamePlayScript::GameComplete);
}

TEST_F(PlankTruckTest, NoPlanksWinsHalfASecondAfterParkingAndExtraPointsHaveNowhereToGo) {
    Build(0);
    manager->AddPoints(2);  // more planks asked for than there are: they are skipped, not a fault
    // Fills the parking bar by hand, which saves waiting more than three seconds in the marker.
    hub->filler->SetFillAmount(1.0f);
    RunFor(0.04f);
    ASSERT_TRUE(manager->Unloading());
    // One second parked, then one for each of the two added points although no plank leaves, then
    // 0.4 s of the closing half second. The win must still be outstanding here and come within the
    // next 0.2 s.
    RunFor(1.0f + 2.0f + 0.4f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    RunFor(0.2f);
    EXPECT_TRUE(GamePlayScript::GameComplete);
}

TEST(MoveTest, FliesThroughTheStagingPointToTheSlotBlendingScaleAndTurn) {
    StaticState::ResetAll();
    Engine engine;
    GameObject& staging = engine.CreateObject("Staging");
    staging.GetTransform().SetPosition(Vec3(0, 10, 0));
    staging.GetTransform().SetLocalScale(Vec3(2.0f));
    GameObject& slot = engine.CreateObject("Slot");
    slot.GetTransform().SetPosition(Vec3(10, 0, 0));
    slot.GetTransform().SetEulerAngles(Vec3(0, 90, 0));
    GameObject& plank = engine.CreateObject("Plank");
    auto* mover = plank.AddComponent<Move>();
    // Kept off for the first frame and enabled afterwards, the way a plank on the truck is
    // released.
    mover->SetEnabled(false);
    mover->accuracy = 0.01f;
    mover->DummyTarget = &staging;
    mover->currentObject = &slot;
    engine.Frame(kStep);
    mover->SetEnabled(true);
    float closestToStaging = 1e9f;
    // Forty seconds of frames, long enough to arrive and then to show that the plank stays at the
    // slot.
    for (int i = 0; i < 2000; ++i) {
        engine.Frame(kStep);
        // Keeps the squared distance, so the limit of 0.01 below means that the plank came within
        // 0.1 units of the staging point.
        closestToStaging = std::min(closestToStaging, glm::distance2(plank.GetTransform().Position(), Vec3(0, 10, 0)));
    }
    EXPECT_LT(closestToStaging, 0.01f);
    EXPECT_LT(glm::distance(plank.GetTransform().Position(), Vec3(10, 0, 0)), 0.01f);
    // The staging point has scale 2 and the slot 1, so a plank that kept the staging scale would
    // fail here.
    EXPECT_LT(glm::distance(plank.GetTransform().LocalScale(), Vec3(1.0f)), 0.01f);
    EXPECT_NEAR(plank.GetTransform().EulerAngles().y, 90.0f, 0.5f);
    EXPECT_TRUE(mover->IsEnabled());  // it holds at the slot
    StaticState::ResetAll();
}

// A retarget called by name before the mover starts, and paths emptied while it flies, leave it
// where it is instead of reading past its lists.
TEST(MoveTest, ARetargetBeforeTheStartAndEmptiedPathsAreHarmless) {
    StaticState::ResetAll();
    Engine engine;
    GameObject& slot = engine.CreateObject("Slot");
    slot.GetTransform().SetPosition(Vec3(10, 0, 0));
    GameObject& plank = engine.CreateObject("Plank");
    auto* mover = plank.AddComponent<Move>();
    mover->currentObject = &slot;
    // Called before any frame has run. No staging point is set, so the path holds the slot alone.
    mover->SetNewTarget();
    EXPECT_EQ(mover->points.size(), 1u);
    engine.Frame(kStep);
    mover->points.clear();
    mover->orients.clear();
    for (int i = 0; i < 10; ++i) engine.Frame(kStep);
    // A read past the emptied lists could bring in a meaningless position; a finite one after ten
    // frames shows that the flight did not go on with such values.
    EXPECT_TRUE(std::isfinite(plank.GetTransform().Position().x));
    StaticState::ResetAll();
}

TEST(FactoryBaseStatusTest, SiteDressingByStoredLevel) {
    struct Case {
        int level;
        const char* shown;  // initials: F Farash, A FakeAnday, T Tankers, R refieneryPipes, G gasanday,
                            // B factorybase, P Pipes; the fake tower crane is shown unless 'x'
    };
    // Parts come and go with the level: A is there at 4 and 8 but gone at 9, where F appears, and
    // from 10 to 12 each level adds one letter. The crane's mark works the other way round, so x
    // means hidden.
    const Case cases[] = {{1, ""}, {2, "TR"}, {4, "ATR"}, {8, "ATR"}, {9, "FTR"}, {10, "FTRG"},
                          {11, "FTRGB"}, {12, "FTRGBP"}, {21, "FTRGBPx"}};
    for (const Case& c : cases) {
        StaticState::ResetAll();
        Engine engine;
        PlayerPrefs::SetInt("C_Level", c.level);
        GameObject& site = engine.CreateObject("Site");
        auto* dressing = site.AddComponent<FactoryBaseStatus>();
        // Each part is paired with its letter, so the same list both builds the site and checks
        // it.
        const std::pair<Ref<GameObject> FactoryBaseStatus::*, char> parts[] = {
            {&FactoryBaseStatus::Farash, 'F'}, {&FactoryBaseStatus::FakeAnday, 'A'}, {&FactoryBaseStatus::Tankers, 'T'},
            {&FactoryBaseStatus::refieneryPipes, 'R'}, {&FactoryBaseStatus::gasanday, 'G'}, {&FactoryBaseStatus::factorybase, 'B'},
            {&FactoryBaseStatus::Pipes, 'P'}};
        for (auto [field, letter] : parts) {
            GameObject& part = engine.CreateObject(std::string(1, letter));
            // Parts start hidden and the crane below starts shown, so each expected change has to
            // be made by the site itself.
            part.SetActive(false);
            dressing->*field = &part;
        }
        dressing->fakeTowerCrane = &engine.CreateObject("Crane");
        engine.Frame(kStep);
        const std::string expected = c.shown;
        for (auto [field, letter] : parts) {
            EXPECT_EQ((dressing->*field)->IsActiveSelf(), expected.find(letter) != std::string::npos) << c.level << " " << letter;
        }
        EXPECT_EQ(dressing->fakeTowerCrane->IsActiveSelf(), expected.find('x') == std::string::npos) << c.level;
    }
    StaticState::ResetAll();
}

TEST(ChainHandlerTest, TrackOffsetIsElapsedTimesSpeedAndZeroWhenStopped) {
    StaticState::ResetAll();
    Engine engine;
    GameObject& track = engine.CreateObject("Track");
    auto* renderer = track.AddComponent<MeshRenderer>();
    auto* chain = track.AddComponent<ChainHandler>();
    GameObject& vehicle = engine.CreateObject("Vehicle");
    vehicle.AddComponent<Rigidbody>()->useGravity = false;
    vehicle.AddComponent<BoxCollider>();
    chain->cantroller = vehicle.AddComponent<VehicleController>();
    // Two seconds at rest: the elapsed time has grown, yet the offset must still be exactly zero.
    for (int i = 0; i < 100; ++i) engine.Frame(kStep);
    EXPECT_EQ(renderer->GetTextureOffset(), Vec2(0.0f));
    vehicle.GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 5));
    engine.Frame(kStep);
    const float kmh = chain->cantroller->Speed();
    ASSERT_GT(kmh, 1.0f);
    // The whole elapsed time is multiplied by the present speed, not summed frame by frame. After
    // one moving frame at about 2.02 s, a speed of 18 already gives about 18.2, so the offset
    // jumps whenever the speed changes.
    EXPECT_NEAR(renderer->GetTextureOffset().x, Time::Elapsed() * kmh * 0.5f, 1e-3f);
    EXPECT_EQ(renderer->GetTextureOffset().y, 0.0f);
    StaticState::ResetAll();
}

}  // namespace
}  // namespace gb
