/*
 * Checks the concrete truck, the steel bars and the rising walls by calling their trigger handlers
 * by hand, mostly one call and then one engine frame, so the number of steps measures how long a
 * fill takes. The inherited fixture supplies the engine, the hub and the stone image that shows
 * the fill. Slot and MakeBar build the markers and bars, and the hub's count, goal and
 * SteelBarConnect lock link the objects to one another. A bar is hooked through its pick point,
 * filled by stays in a slot, then placed and counted.
 */
#include <string>

#include "engine/media/Animator.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/HingeJoint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/missions/FillConcrete.hpp"
#include "game/missions/IncreaseNewWall.hpp"
#include "game/missions/IncreaseNewWallUpperFloor.hpp"
#include "game/machines/SliderHandler.hpp"
#include "game/missions/SteelBar.hpp"
#include "game/missions/SteelBarForTruck.hpp"
#include "game/missions/SteelBarPickPoint.hpp"
#include "game/missions/SteelBarRoof.hpp"
#include "game/missions/TrainBar.hpp"
#include "game/missions/MissionFixture.hpp"

namespace gb {
namespace {

class ConcreteSteelWallsTest : public test::MissionFixture {
protected:
    /// A slot marker tagged "barPos" with its indicator child.
    GameObject& Slot(Vec3 at) {
        // Tagged hands back the collider of a new object with that tag. The tests pass this
        // collider to OnTriggerStay as the thing touched.
        Collider& box = Tagged("barPos");
        box.GetTransform().SetPosition(at);
        engine->CreateObject("Indicator", &box.GetTransform()).AddComponent<MeshRenderer>();
        return box.GetGameObject();
    }
    /// A bar hanging on a hinge, with its pick point.
    template <class Bar>
    Bar& MakeBar() {
        GameObject& bar = engine->CreateObject("Bar");
        auto* body = bar.AddComponent<Rigidbody>();
        // Held still until it is hooked: the pick point clears this flag on the body it is given
        // below.
        body->isKinematic = true;
        bar.AddComponent<HingeJoint>();
        GameObject& pick = engine->CreateObject("Pick", &bar.GetTransform());
        engine->CreateObject("Hook", &pick.GetTransform());
        engine->CreateObject("Glow", &pick.GetTransform());
        pick.AddComponent<SteelBarPickPoint>()->rb = body;
        Bar* script = bar.AddComponent<Bar>();
        script->Pickpoint = &pick;
        return *script;
    }
};

TEST_F(ConcreteSteelWallsTest, ConcreteTruckFillsInTheDropMarkerThenPoursForFiveSecondsAndMovesOn) {
    GameObject& truck = engine->CreateObject("ConcreteTruck");
    truck.AddComponent<Rigidbody>()->useGravity = false;
    GameObject& drum = engine->CreateObject("Drum", &truck.GetTransform());
    auto* drumAnim = drum.AddComponent<Animator>();
    drumAnim->SetEnabled(false);
    GameObject& pourSpot = engine->CreateObject("PourSpot");
    pourSpot.GetTransform().SetPosition(Vec3(10.0f, 5.0f, 20.0f));
    GameObject& particles = engine->CreateObject("Pouring");
    particles.SetActive(false);
    GameObject& final = engine->CreateObject("Final");
    final.SetActive(false);
    auto* fill = truck.AddComponent<FillConcrete>();
    fill->dhakn = drumAnim;
    fill->targetPosition = &pourSpot;
    fill->OilParti = &particles;
    fill->SecondTarget = &final;
    // One frame lets the scripts start before a handler is called by hand.
    engine->Frame(kStep);
    Collider& marker = Tagged("drop");

    // 0.2 per second: full after 5 s in the marker; then it is placed and starts pouring.
    int steps = 0;
    // HasPoured turns true once the truck has filled up in the marker, before the pour itself
    // runs, so it means the pour is claimed and not finished. At 0.2 per second a 0.02 s frame
    // adds 0.004, giving 250 steps.
    while (!fill->HasPoured() && steps < 400) {
        fill->OnTriggerStay(marker);
        engine->Frame(kStep);
        ++steps;
    }
    EXPECT_NEAR(steps * kStep, 5.0f, 0.05f);
    EXPECT_FALSE(marker.GetGameObject().IsActiveSelf());
    EXPECT_TRUE(truck.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(hub->FadePanel->IsActiveSelf());
    EXPECT_EQ(stone->GetFillAmount(), 0.0f);
    fill->OnTriggerStay(marker);  // it pours once
    // Just over a second, the time the fade takes before the truck stands at the pour spot and
    // pouring begins.
    RunFor(1.02f);
    EXPECT_TRUE(fill->IsPouring());
    EXPECT_TRUE(drumAnim->IsEnabled());
    EXPECT_TRUE(particles.IsActiveSelf());
    EXPECT_FLOAT_EQ(truck.GetTransform().Position().x, 10.0f);
    EXPECT_FLOAT_EQ(truck.GetTransform().Position().z, 20.0f);

    // The bar is emptied in the frame that ends the pour, so its peak has to be caught along the
    // way. The last value seen may be one frame's gain short of full, which the tolerance below
    // allows for.
    float most = 0.0f;
    for (int i = 0; i < 260 && fill->IsPouring(); ++i) {
        engine->Frame(kStep);
        most = std::max(most, stone->GetFillAmount());
    }
    EXPECT_GE(most, 1.0f - FillConcrete::kRate * kStep);  // full, or within a frame of it
    EXPECT_EQ(stone->GetFillAmount(), 0.0f);
    EXPECT_FALSE(particles.IsActiveSelf());
    EXPECT_FALSE(drumAnim->IsEnabled());
    EXPECT_FALSE(truck.GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(final.IsActiveSelf());
    EXPECT_TRUE(hub->CarControls->IsActiveSelf());
    EXPECT_EQ(hub->objText->GetText(), "Drive the truck to its final position");
}

TEST_F(ConcreteSteelWallsTest, BarsSetTheirGoalAndCountToItOneHangingAtATime) {
    // The bar types share the placement code and differ in goal, label text and the pitch they end
    // up with in the slot.
    struct Case {
        int which;  // 0 SteelBar, 1 SteelBarRoof, 2 TrainBar
        int goal;
        const char* label;
        float pitch;
    };
    for (const Case c : {Case{0, 8, " / 8", 90.0f}, Case{1, 4, " /4", 90.0f}, Case{2, 4, "4", 0.0f}}) {
        SCOPED_TRACE(c.label);
        // The framework has already run SetUp once, so that world is torn down before a fresh one
        // is built. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        std::vector<SteelBarPlacement*> bars;
        for (int i = 0; i < c.goal; ++i) {
            bars.push_back(c.which == 0   ? static_cast<SteelBarPlacement*>(&MakeBar<SteelBar>())
                           : c.which == 1 ? static_cast<SteelBarPlacement*>(&MakeBar<SteelBarRoof>())
                                          : static_cast<SteelBarPlacement*>(&MakeBar<TrainBar>()));
        }
        // The goal and its label are written when the bars start, so they can be read after this
        // frame.
        engine->Frame(kStep);
        EXPECT_EQ(hub->TotalCount, c.goal);
        EXPECT_EQ(hub->TotalobjectsCounterText->GetText(), c.label);
        EXPECT_TRUE(hub->CountObjectPanel->IsActiveSelf());

        Collider& hook = Tagged("bucket");
        for (int i = 0; i < c.goal; ++i) {
            auto* pick = bars[i]->Pickpoint->GetComponent<SteelBarPickPoint>();
            pick->OnTriggerEnter(hook);
            // Hooking moves the pick point from the bar to the tool and frees the body, so the bar
            // hangs from its hinge.
            EXPECT_EQ(bars[i]->Pickpoint->GetTransform().Parent(), &hook.GetTransform());
            EXPECT_FALSE(bars[i]->GetComponent<Rigidbody>()->IsKinematic());
            if (i + 1 < c.goal) {
                // A second pick point does not attach while a bar hangs.
                auto* next = bars[i + 1]->Pickpoint->GetComponent<SteelBarPickPoint>();
                next->OnTriggerEnter(hook);
                // Still being enabled shows that the point was not used: the lock held by the
                // hanging bar turned it away, and it can be hooked in its own turn.
                EXPECT_TRUE(next->IsEnabled());
            }
            GameObject& slot = Slot(Vec3(float(i), 0, 0));
            Collider& slotBox = *slot.GetComponent<Collider>();
            // The bar removes itself once placed, so it is watched through a handle.
            Ref<SteelBarPlacement> placing = bars[i];
            int steps = 0;
            // Both conditions are needed: the handle reads empty once the bar script is gone, and
            // before that a pending removal already means it is placed. The limit of 200 steps is
            // 4 s.
            while (placing && !placing->IsDestroyPending() && steps < 200) {
                placing->OnTriggerStay(slotBox);
                engine->Frame(kStep);
                ++steps;
            }
            // The fill runs at 0.7 per second, so it takes about 1.43 s, or 72 frames.
            EXPECT_NEAR(steps * kStep, 1.0f / 0.7f, 0.05f);
            EXPECT_EQ(hub->count, i + 1);
            EXPECT_FALSE(hub->SteelBarConnect);
            GameObject* barObject = nullptr;
            // The bar object outlives its script and becomes a child of the slot, next to the
            // indicator, so it is looked up by name.
            for (Transform* child : slot.GetTransform().Children()) {
                if (child->GetGameObject().name == "Bar") barObject = &child->GetGameObject();
            }
            ASSERT_NE(barObject, nullptr);
            EXPECT_NEAR(barObject->GetTransform().LocalEulerAngles().x, c.pitch, 1e-3f);
            EXPECT_EQ(barObject->GetComponent<Rigidbody>(), nullptr);
            // Without its collider the slot cannot take a second bar.
            EXPECT_EQ(slot.GetComponent<BoxCollider>(), nullptr);
            // The win must come with the last bar of the goal and not before, for example on the
            // 8th of 8 for SteelBar.
            EXPECT_EQ(GamePlayScript::GameComplete, i + 1 == c.goal);
        }
    }
}

TEST_F(ConcreteSteelWallsTest, BarLiftedOutKeepsFillingAndCompletesOnItsFirstStayInASlot) {
    SteelBar& first = MakeBar<SteelBar>();
    engine->Frame(kStep);
    GameObject& slot = Slot(Vec3(0.0f));
    // One stay starts the fill, which then goes on by itself. Two seconds is more than the 1.43 s
    // it needs, yet a full bar waits for another stay before it is placed.
    first.OnTriggerStay(*slot.GetComponent<Collider>());
    RunFor(2.0f);  // lifted out at once; the bar never drains
    EXPECT_EQ(stone->GetFillAmount(), 1.0f);
    first.OnTriggerStay(*slot.GetComponent<Collider>());
    // Removal is deferred to the next frame, so the reference is still valid here.
    EXPECT_TRUE(first.IsDestroyPending());
    EXPECT_EQ(hub->count, 1);
}

// A bar removed while it hangs, with the tool it hangs on (its zone built again) or alone, gives
// the lock back; a placed bar's point, removed in the frame after, does not take the lock from
// the next bar hooked meanwhile.
TEST_F(ConcreteSteelWallsTest, ABarRemovedWhileItHangsGivesTheHookBack) {
    for (bool withTool : {true, false}) {
        SCOPED_TRACE(withTool ? "tool removed" : "bar removed");
        TrainBar& bar = MakeBar<TrainBar>();
        engine->Frame(kStep);
        Collider& tool = Tagged("bucket");
        bar.Pickpoint->GetComponent<SteelBarPickPoint>()->OnTriggerEnter(tool);
        ASSERT_TRUE(hub->SteelBarConnect);
        // The pick point hangs under the tool by now. Removing the tool takes the point with it,
        // while removing the bar leaves the point behind, so the lock has to be given back in both
        // cases.
        engine->Destroy(withTool ? tool.GetGameObject() : bar.GetGameObject());
        engine->Frame(kStep);
        EXPECT_FALSE(hub->SteelBarConnect);
    }

    TrainBar& second = MakeBar<TrainBar>();
    Collider& hook = Tagged("bucket");

    // Made before the frame below so that it has started by the time it is hooked.
    TrainBar& third = MakeBar<TrainBar>();
    engine->Frame(kStep);
    second.Pickpoint->GetComponent<SteelBarPickPoint>()->OnTriggerEnter(hook);
    GameObject& slot = Slot(Vec3(0.0f));
    second.OnTriggerStay(*slot.GetComponent<Collider>());
    RunFor(2.0f);
    second.OnTriggerStay(*slot.GetComponent<Collider>());
    // The count is 1 because the two bars removed above were never placed.
    ASSERT_EQ(hub->count, 1);
    EXPECT_FALSE(hub->SteelBarConnect);
    third.Pickpoint->GetComponent<SteelBarPickPoint>()->OnTriggerEnter(hook);  // before the placed point goes
    engine->Frame(kStep);
    // The placed bar's point is removed in this frame. The lock now belongs to the third bar and
    // must survive that.
    EXPECT_TRUE(hub->SteelBarConnect);
}

TEST_F(ConcreteSteelWallsTest, TruckBarRunsTheCraneBackAndSettlesOntoTheBed) {
    SteelBarForTruck& bar = MakeBar<SteelBarForTruck>();
    bar.newPosition = Vec3(0.0f, 2.0f, 0.0f);
    bar.GetTransform().SetPosition(Vec3(0.0f, 6.0f, 0.0f));
    engine->Frame(kStep);
    // A goal of 3 leaves the single bar placed here short of completing the count.
    hub->TotalCount = 3;
    GameObject& marker = Slot(Vec3(4.0f, 1.0f, -2.0f));
    Collider& markerBox = *marker.GetComponent<Collider>();
    Ref<GameObject> markerRef = &marker;  // the marker is removed once the bar is placed
    int steps = 0;
    while (!bar.IsSettling() && steps < 200) {
        bar.OnTriggerStay(markerBox);
        engine->Frame(kStep);
        ++steps;
    }
    EXPECT_NEAR(steps * kStep, 1.0f / 1.2f, 0.05f);  // 1.2 bar per second
    EXPECT_EQ(hub->count, 1);
    // Placing the bar writes these static channels itself, with no slider in the scene, and that
    // is what sends the crane back.
    EXPECT_EQ(SliderHandler::Slider10Val, -1.0f);
    EXPECT_EQ(SliderHandler::Slider11Val, -1.0f);
    EXPECT_EQ(SliderHandler::Slider13Val, 1.0f);
    EXPECT_TRUE(!markerRef || markerRef->IsDestroyPending());
    EXPECT_EQ(bar.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(bar.IsDestroyPending());  // the bar keeps settling
    RunFor(20.0f);
    // The resting place takes x and z from the marker and the height from newPosition: (4, 1, -2)
    // and (0, 2, 0) give (4, 2, -2).
    EXPECT_NEAR(glm::length(bar.GetTransform().Position() - Vec3(4.0f, 2.0f, -2.0f)), 0.0f, 1e-3f);
    const Vec3 e = bar.GetTransform().LocalEulerAngles();
    // Compares the directions the two rotations face, since different Euler angles can describe
    // the same rotation. A roll about that direction would not show up here.
    EXPECT_NEAR(glm::length(math::FromEuler(e) * Vec3(0, 0, 1) - math::FromEuler(bar.NewRotation) * Vec3(0, 0, 1)), 0.0f, 0.02f);
}

TEST_F(ConcreteSteelWallsTest, WallRisesWhileTheBucketStaysAndCountsOnceAtTheTop) {
    struct Case {
        bool upper;
        float startY;
        int staysToBuild;
    };
    // 0.7 units per second of physics time at 0.02 s: −0.1 is reached from −1.5 on the 100th stay.
    for (const Case c : {Case{false, -1.5f, 100}, Case{true, -0.05f, 1}}) {
        SCOPED_TRACE(c.upper);
        TearDown();
        SetUp();
        GameObject& wall = engine->CreateObject("Wall");
        wall.AddComponent<BoxCollider>()->isTrigger = true;
        GameObject& sign = engine->CreateObject("Sign", &wall.GetTransform());
        GameObject& bodyObject = engine->CreateObject("Body", &wall.GetTransform());
        bodyObject.GetTransform().SetLocalPosition(Vec3(0.0f, c.startY, 0.0f));
        WallRaise* raise = c.upper ? static_cast<WallRaise*>(wall.AddComponent<IncreaseNewWallUpperFloor>())
                                   : static_cast<WallRaise*>(wall.AddComponent<IncreaseNewWall>());
        raise->child = &bodyObject;
        engine->Frame(kStep);
        EXPECT_EQ(hub->TotalobjectsCounterText->GetText(), c.upper ? "4" : " / 8");
        Collider& bucket = Tagged("bucket");
        GameObject& concrete = engine->CreateObject("Concrete", &bucket.GetTransform());

        // The stays below run outside Frame, so the time step they multiply by is set by hand.
        engine->GetTime().deltaTime = kStep;
        int stays = 0;
        while (!raise->IsBuilt() && stays < 500) {
            raise->OnTriggerStay(bucket);
            ++stays;
        }
        EXPECT_EQ(stays, c.staysToBuild);
        // One more stay after the wall is built must not count it again.
        raise->OnTriggerStay(bucket);
        EXPECT_EQ(hub->count, 1);
        EXPECT_GE(bodyObject.GetTransform().LocalPosition().y, WallRaise::kBuiltHeight);
        // The body is detached from the wall, so it stays in the scene although the wall object
        // goes inactive.
        EXPECT_EQ(bodyObject.GetTransform().Parent(), nullptr);
        EXPECT_TRUE(sign.IsDestroyPending());
        EXPECT_FALSE(concrete.IsActiveSelf());
        EXPECT_FALSE(wall.IsActiveSelf());
    }
}

}  // namespace
}  // namespace gb
