/*
 * Checks the crane and dump truck scripts on small machines built from bare objects. Static slider
 * values go in, the engine is stepped by kStep, and the joints' local angles are read first after
 * a short run, to measure the rate, and then after a long one, to find the limit. Parking is
 * simulated by handing a marker to OnTriggerStay once per frame until the mission or the marker
 * shows that it is done. Tests with several cases rebuild the fixture for each, since mission
 * state such as GameComplete is static.
 */
#include <algorithm>

#include "engine/physics/Rigidbody.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/machines/CraneScript.hpp"
#include "game/machines/ProCraneScript.hpp"
#include "game/machines/SliderHandler.hpp"
#include "game/machines/TuckScript.hpp"
#include "game/machines/TuckScript1.hpp"
#include "game/missions/MissionFixture.hpp"

namespace gb {
namespace {

class CraneAndDumpTruckTest : public test::MissionFixture {
protected:
    // Turns an angle above 180 into its negative equal, so 345 reads as -15 and compares directly
    // with signed limits.
    static float Pitch(GameObject& o) {
        const float x = o.GetTransform().LocalEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    static float Yaw(GameObject& o) {
        const float y = o.GetTransform().LocalEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(CraneAndDumpTruckTest, CraneArmFollowsTheSlidersAtItsRatesWithinItsLimits) {
    GameObject& hubControls = engine->CreateObject("CraneControls");
    // Hidden beforehand, so finding it active after the first frame shows that the starting crane
    // switched it on.
    hubControls.SetActive(false);
    hub->CraneControls = &hubControls;
    GameObject& crane = engine->CreateObject("Crane");
    // A kinematic body is not moved by gravity or forces, so only the script changes the pose.
    crane.AddComponent<Rigidbody>()->isKinematic = true;
    // Each joint is the child of the one before, and the checks read local angles, so the turn of
    // one joint does not show up in the next.
    GameObject& base = engine->CreateObject("Base", &crane.GetTransform());
    GameObject& boom = engine->CreateObject("Boom", &base.GetTransform());
    GameObject& jib = engine->CreateObject("Jib", &boom.GetTransform());
    GameObject& hand = engine->CreateObject("Bucket", &jib.GetTransform());
    auto* script = crane.AddComponent<CraneScript>();
    script->CraneCenter = &base;
    script->Arm1 = &boom;
    script->Arm2 = &jib;
    script->CraneHand = &hand;
    script->HandMin = -30.0f;
    script->HandMax = 10.0f;
    script->smoothVal = 20.0f;
    // A leftover value other than zero, needed to make the reset visible.
    CraneScript::sliderValue = 0.5f;
    engine->Frame(kStep);
    EXPECT_EQ(CraneScript::sliderValue, 0.0f);  // reset when a crane starts
    EXPECT_TRUE(hubControls.IsActiveSelf());

    // One second of each slider: 15 degrees per second, the hand at its own speed.
    SliderHandler::Slider6Val = 1.0f;
    SliderHandler::Slider3Val = 1.0f;
    SliderHandler::Slider4Val = -1.0f;
    SliderHandler::Slider5Val = 1.0f;
    RunFor(1.0f);
    EXPECT_NEAR(Yaw(base), -15.0f, 0.01f);
    EXPECT_NEAR(Pitch(boom), -15.0f, 0.01f);
    EXPECT_NEAR(Pitch(jib), 15.0f, 0.01f);
    EXPECT_NEAR(Pitch(hand), -20.0f, 0.01f);
    // Held long enough, each stops exactly at its limit.
    RunFor(10.0f);
    // Ten more seconds at 15 degrees per second would take the base from -15 to -165, so -90 is
    // its limit and not a point on the way. The hand stops at the HandMin set above, -30.
    EXPECT_NEAR(Yaw(base), -90.0f, 1e-3f);
    EXPECT_NEAR(Pitch(boom), -55.0f, 1e-3f);
    EXPECT_NEAR(Pitch(jib), 20.0f, 1e-3f);
    EXPECT_NEAR(Pitch(hand), -30.0f, 1e-3f);
    // Within a dead zone the arm stays; the slew has none.
    CraneScript::sliderValue = 0.3f;
    SliderHandler::Slider6Val = -0.2f;
    SliderHandler::Slider3Val = -0.2f;
    RunFor(1.0f);
    // The base turns the full 15 degrees in one second, from -90 to -75, at a small deflection:
    // the slew goes by the direction of its slider, not by how far it is pushed.
    EXPECT_NEAR(Yaw(base), -75.0f, 0.01f);
    EXPECT_NEAR(Pitch(boom), -55.0f, 1e-3f);
}

TEST_F(CraneAndDumpTruckTest, CranesParkOnTheMarkerAtTheirRates) {
    struct Case {
        bool pro;
        float seconds;
        float parkedY;
    };
    // The plain crane takes the marker's height of 3 when parked, while the pro crane keeps its
    // own 0.5.
    for (const Case c : {Case{false, 10.0f, 3.0f}, Case{true, 5.0f, 0.5f}}) {
        SCOPED_TRACE(c.pro);
        // The fixture is rebuilt by hand because gtest does so only between tests. A GameComplete
        // left from the first case would end the second loop before its first step.
        TearDown();
        SetUp();
        GameObject& crane = engine->CreateObject("Crane");
        crane.GetTransform().SetPosition(Vec3(0.0f, 0.5f, 0.0f));
        auto* body = crane.AddComponent<Rigidbody>();
        // Without this the body would fall during the seconds of parking and lose its starting
        // height.
        body->useGravity = false;
        Behaviour* script = c.pro ? static_cast<Behaviour*>(crane.AddComponent<ProCraneScript>())
                                  : static_cast<Behaviour*>(crane.AddComponent<CraneScript>());
        // Gives the script a frame to start before the first trigger call.
        engine->Frame(kStep);
        Collider& marker = Tagged("park");
        marker.GetTransform().SetPositionAndRotation(Vec3(1.0f, 3.0f, 2.0f), math::FromEuler(Vec3(0, 30, 0)));
        int steps = 0;
        // The cap keeps a parking that never completes from hanging the test.
        while (!GamePlayScript::GameComplete && steps < 1000) {
            // The trigger call is made by hand, one per frame, so the crane need not really
            // overlap the marker.
            script->OnTriggerStay(marker);
            engine->Frame(kStep);
            ++steps;
        }
        // Ten seconds for a full gauge means 0.1 per second for the plain crane; five means 0.2
        // for the pro.
        EXPECT_NEAR(steps * kStep, c.seconds, 0.05f);
        EXPECT_EQ(crane.GetTransform().Position(), Vec3(1.0f, c.parkedY, 2.0f));
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FALSE(script->IsEnabled());
        EXPECT_FALSE(marker.GetGameObject().IsActiveSelf());
        EXPECT_EQ(park->GetFillAmount(), 0.0f);
    }
}

TEST_F(CraneAndDumpTruckTest, DumpTrucksMoveBedAndGateAndTheTipperWinsThreeSecondsAfterParking) {
    struct Case {
        bool tipper;
        float bedLimit;
    };
    for (const Case c : {Case{false, -35.0f}, Case{true, -50.0f}}) {
        SCOPED_TRACE(c.tipper);
        TearDown();
        SetUp();
        GameObject& truck = engine->CreateObject("Truck");
        auto* body = truck.AddComponent<Rigidbody>();
        body->useGravity = false;
        auto* driving = truck.AddComponent<VehicleController>();
        GameObject& bed = engine->CreateObject("Bed", &truck.GetTransform());
        GameObject& gate = engine->CreateObject("Gate", &bed.GetTransform());
        GameObject& sand = engine->CreateObject("Sand");
        sand.SetActive(false);
        // The common base lets the rest of the loop set the parts and send trigger calls without
        // knowing which truck it has.
        DumpTruckBed* script = nullptr;
        if (c.tipper) {
            auto* tipper = truck.AddComponent<TuckScript>();
            tipper->dropSand = true;
            tipper->Sandparti = &sand;
            script = tipper;
        } else {
            auto* free = truck.AddComponent<TuckScript1>();
            // These bound the gate, not the bed: the gate stops at -60 below, while the bed of
            // this truck stops at -35.
            free->min = -60.0f;
            free->max = 0.0f;
            script = free;
        }
        script->truckBackSide = &bed;
        script->TruckGate = &gate;
        engine->Frame(kStep);

        // Inside the ±0.4 dead zone nothing moves; beyond it 50 degrees per second, clamped.
        SliderHandler::Slider1Val = 0.3f;
        RunFor(0.5f);
        EXPECT_NEAR(Pitch(bed), 0.0f, 1e-3f);
        SliderHandler::Slider1Val = 1.0f;
        SliderHandler::Slider2Val = -1.0f;
        RunFor(0.5f);
        EXPECT_NEAR(Pitch(bed), -25.0f, 0.05f);
        RunFor(2.0f);
        // In 2.5 seconds at 50 degrees per second both parts would reach -125, beyond every limit
        // here, so the angles read are the clamped ones.
        EXPECT_NEAR(Pitch(bed), c.bedLimit, 1e-3f);
        EXPECT_NEAR(Pitch(gate), c.tipper ? -90.0f : -60.0f, 0.05f);
        // Two seconds back cover up to 100 degrees, more than either bed needs, so the bed ends at
        // its upper limit of 0.
        SliderHandler::Slider1Val = -1.0f;
        SliderHandler::Slider2Val = 0.0f;
        RunFor(2.0f);
        EXPECT_NEAR(Pitch(bed), 0.0f, 1e-3f);
        // With both sliders released, a later movement of bed or gate can come only from the
        // script.
        SliderHandler::Slider1Val = 0.0f;

        Collider& marker = Tagged("park");
        int steps = 0;
        // Waits for the marker to vanish and not for GameComplete, which the tipper sets only
        // after its sand has dropped.
        while (marker.GetGameObject().IsActiveSelf() && steps < 1000) {
            script->OnTriggerStay(marker);
            engine->Frame(kStep);
            ++steps;
        }
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FALSE(driving->IsEnabled());
        if (!c.tipper) {
            EXPECT_NEAR(steps * kStep, 10.0f, 0.05f);
            EXPECT_TRUE(GamePlayScript::GameComplete);
            continue;
        }
        // The tipper fills its gauge at 0.3 per second, so parking takes about 3.33 seconds.
        EXPECT_NEAR(steps * kStep, 1.0f / 0.3f, 0.05f);
        EXPECT_TRUE(sand.IsActiveSelf());
        // The checks at 2.9 and 3.1 seconds bracket the three-second wait between parking and the
        // win.
        RunFor(2.9f);
        EXPECT_FALSE(GamePlayScript::GameComplete);
        RunFor(0.2f);
        EXPECT_TRUE(GamePlayScript::GameComplete);
        EXPECT_FALSE(sand.IsActiveSelf());
        // The bed tipped up on its own and the tailgate swung open to its upper limit.
        EXPECT_NEAR(Pitch(bed), -50.0f, 1e-3f);
        EXPECT_NEAR(Pitch(gate), 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace gb
