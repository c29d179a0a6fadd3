/*
 * Drives the sand, heap and mud mission scripts by calling their trigger callbacks directly, so
 * the outcome does not depend on colliders really meeting. Each test builds its objects, wires the
 * script's references, runs one frame and then mixes trigger calls with simulated time. Progress
 * is read from shared mission state: the site's bar `stone`, the percent text on `hub` and the
 * static GamePlayScript::GameComplete. The recurring rules are that a repeated touch adds no
 * second share and that the win comes with the last share, not before it.
 */
#include <algorithm>

#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/machines/RoadRollerScript.hpp"
#include "game/missions/DescreaseSand.hpp"
#include "game/missions/IncreaseSand.hpp"
#include "game/missions/MudScript.hpp"
#include "game/missions/SandFillerScript.hpp"
#include "game/missions/SandScript.hpp"
#include "game/missions/MissionFixture.hpp"

namespace gb {
namespace {

class SandAndMudTest : public test::MissionFixture {};

// Follows the sand from pile to bucket to truck. The percent text changes at the touch itself,
// while the delivered state follows later: it is still unset after 1.0 s and set after 2.1 s,
// which is why the checks sit on both sides of that delay.
TEST_F(SandAndMudTest, BucketDeliversTwoHalvesFromTwoScoopsAndWinsOnTheSecond) {
    GameObject& bucket = engine->CreateObject("Bucket");
    GameObject& load = engine->CreateObject("Load", &bucket.GetTransform());
    load.GetTransform().SetLocalScale(Vec3(0.8f));
    auto* loadRenderer = load.AddComponent<MeshRenderer>();
    loadRenderer->SetEnabled(false);
    GameObject& truckLoad = engine->CreateObject("TruckLoad");
    truckLoad.GetTransform().SetLocalScale(Vec3(1.0f, 0.1f, 1.0f));
    auto* sand = bucket.AddComponent<SandScript>();
    sand->sandrendrer = loadRenderer;
    sand->SandObject = &truckLoad;
    engine->Frame(kStep);

    Collider& pile = Tagged("sand");
    pile.GetTransform().SetLocalScale(Vec3(4.0f, 14.0f, 4.0f));
    Collider& truck = Tagged("truckbody");

    // An empty bucket dipped into the truck delivers nothing.
    sand->OnTriggerEnter(truck);
    // Three seconds outlast a delivery, which is complete 2.1 s after the touch, so one started by
    // mistake would show in the bar.
    RunFor(3.0f);
    EXPECT_EQ(stone->GetFillAmount(), 0.0f);

    sand->OnTriggerEnter(pile);
    EXPECT_TRUE(sand->IsLoaded());
    sand->OnTriggerEnter(pile);  // already loaded: nothing more is taken
    RunFor(2.1f);
    // One scoop takes 6 off the pile's y scale: 14 becomes 8 here and 2 after the next scoop. Had
    // the touch while loaded counted too, the pile would be lower than 8.
    EXPECT_FLOAT_EQ(pile.GetTransform().LocalScale().y, 8.0f);
    EXPECT_EQ(load.GetTransform().LocalScale(), Vec3(0.8f));

    sand->OnTriggerEnter(truck);
    EXPECT_EQ(hub->PercentText->GetText(), "50 %");
    EXPECT_TRUE(hub->StoneFillerBg->IsActiveSelf());
    RunFor(1.0f);
    EXPECT_FALSE(sand->IsHalfDelivered());
    RunFor(1.1f);
    EXPECT_EQ(stone->GetFillAmount(), 0.5f);
    EXPECT_TRUE(sand->IsHalfDelivered());
    // Delivery empties the bucket in state and in looks, which is what lets the next touch of the
    // pile load it again.
    EXPECT_FALSE(sand->IsLoaded());
    EXPECT_FALSE(loadRenderer->IsEnabled());
    EXPECT_EQ(hub->objText->GetText(), "Fill it again...");
    EXPECT_FALSE(GamePlayScript::GameComplete);

    // Dipping again without a new load does nothing; a second scoop brings the second half.
    sand->OnTriggerEnter(truck);
    RunFor(3.0f);
    EXPECT_EQ(stone->GetFillAmount(), 0.5f);
    sand->OnTriggerEnter(pile);
    RunFor(2.1f);
    EXPECT_FLOAT_EQ(pile.GetTransform().LocalScale().y, 2.0f);
    sand->OnTriggerEnter(truck);
    EXPECT_EQ(hub->PercentText->GetText(), "100 %");
    RunFor(2.1f);
    EXPECT_EQ(stone->GetFillAmount(), 1.0f);
    EXPECT_TRUE(sand->IsComplete());
    EXPECT_TRUE(GamePlayScript::GameComplete);
    RunFor(1.0f);
    // The truck's own load starts 0.1 high and must stand at 4.0 one second after the win.
    EXPECT_FLOAT_EQ(truckLoad.GetTransform().LocalScale().y, 4.0f);
}

TEST_F(SandAndMudTest, EachSiteSpotCountsOneShareAndTheLastSpotWins) {
    struct Case {
        int spots;
    };
    for (const Case c : {Case{3}, Case{12}}) {
        SCOPED_TRACE(c.spots);
        // gtest runs these two only once around the whole test, so each case calls them itself to
        // start from a fresh mission, without the progress and win of the case before.
        TearDown();
        SetUp();
        auto* counter = engine->CreateObject("Spots").AddComponent<SandFillerScript>();
        counter->totalVal = static_cast<float>(c.spots);
        std::vector<IncreaseSand*> spots;
        for (int i = 0; i < c.spots; ++i) {
            GameObject& spot = engine->CreateObject("Spot");
            spot.AddComponent<BoxCollider>()->isTrigger = true;
            // The mound has to be the spot's first child, since it is read back with GetChild(0).
            // It starts half a unit down, which leaves it room to rise.
            engine->CreateObject("Mound", &spot.GetTransform()).GetTransform().SetLocalPosition(Vec3(0, -0.5f, 0));
            spots.push_back(spot.AddComponent<IncreaseSand>());
        }
        engine->Frame(kStep);
        Collider& load = Tagged("Dest");
        for (int i = 0; i < c.spots; ++i) {
            park->SetFillAmount(0.6f);  // the truck parks at the spot: its own bar, not the site's
            spots[i]->OnTriggerEnter(load);
            park->SetFillAmount(0.0f);
            if (i == 0) {
                spots[0]->OnTriggerEnter(load);  // the same spot again: no second share
                EXPECT_EQ(counter->Filled(), 1);
            }
            // With 3 spots the bar reads 1/3, then 2/3. The last spot is left out of this tolerant
            // comparison because the bar must then be exactly 1, which is checked after the loop.
            if (i < c.spots - 1) {
                EXPECT_FLOAT_EQ(stone->GetFillAmount(), static_cast<float>(i + 1) / c.spots) << "spot " << i;
            }
            EXPECT_EQ(GamePlayScript::GameComplete, i == c.spots - 1) << "spot " << i;
        }
        // Twelve shares sum to just under 1 in single precision; the last spot still wins.
        EXPECT_EQ(stone->GetFillAmount(), 1.0f);

        // The mound rises to its target and the spot's trigger then switches off.
        RunFor(1.5f);
        Transform* mound = spots[0]->GetTransform().GetChild(0);
        // The mound moves in steps, so it may end slightly past its target; 0.02 is the overshoot
        // allowed.
        EXPECT_GE(mound->LocalPosition().y, spots[0]->targetValue);
        EXPECT_LT(mound->LocalPosition().y, spots[0]->targetValue + 0.02f);
        EXPECT_FALSE(spots[0]->GetComponent<BoxCollider>()->IsEnabled());
    }
}

TEST_F(SandAndMudTest, RollerCountsEachHeapOnceAndWinsAtTheLastWhileRepeatedPassesSettleFaster) {
    auto* roller = engine->CreateObject("Roller").AddComponent<RoadRollerScript>();
    roller->totalVal = 4.0f;
    std::vector<DescreaseSand*> heaps;
    for (int i = 0; i < 4; ++i) {
        GameObject& spot = engine->CreateObject("Heap");
        engine->CreateObject("Top", &spot.GetTransform());
        // Creation order matters: child 0 is the top that sinks and child 1 the ground that rises
        // from -1, and both are read by index below.
        engine->CreateObject("Ground", &spot.GetTransform()).GetTransform().SetLocalPosition(Vec3(0, -1.0f, 0));
        heaps.push_back(spot.AddComponent<DescreaseSand>());
    }
    engine->Frame(kStep);
    Collider& drum = Tagged("Roller");
    const char* labels[] = {"25.0 %", "50.0 %", "75.0 %", "100.0 %"};

    heaps[0]->OnTriggerEnter(drum);
    heaps[0]->OnTriggerEnter(drum);  // a second pass settles it twice as fast, but counts once
    EXPECT_EQ(roller->Flattened(), 1);
    EXPECT_EQ(hub->PercentText->GetText(), labels[0]);
    heaps[1]->OnTriggerEnter(drum);
    RunFor(0.5f);
    const float twice = heaps[0]->GetTransform().GetChild(0)->LocalPosition().y;
    const float once = heaps[1]->GetTransform().GetChild(0)->LocalPosition().y;
    // A single pass lowers the top by about one unit per second, so 0.5 s gives -0.5; the second
    // pass doubles the rate and gives -1.0. The margin of 0.05 leaves room for whole frame steps.
    EXPECT_NEAR(twice, -1.0f, 0.05f);
    EXPECT_NEAR(once, -0.5f, 0.05f);
    EXPECT_GT(heaps[1]->GetTransform().GetChild(1)->LocalPosition().y, -1.0f);

    for (int i = 2; i < 4; ++i) {
        // Runs with two and then three of the four heaps counted, so the extra pass over the first
        // heap must not have brought the win forward.
        EXPECT_FALSE(GamePlayScript::GameComplete);
        heaps[i]->OnTriggerEnter(drum);
        EXPECT_EQ(hub->PercentText->GetText(), labels[i]);
    }
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(std::count(Debug::Lines().begin(), Debug::Lines().end(), "Level Complete"), 1);

    // A settled heap stops at its floor and no longer reacts. Its behaviour removes itself, so
    // the heap is read through its object.
    GameObject& settled = heaps[1]->GetGameObject();
    RunFor(2.0f);
    EXPECT_LE(settled.GetTransform().GetChild(0)->LocalPosition().y, DescreaseSand::kHeapDown);
    EXPECT_GT(settled.GetTransform().GetChild(0)->LocalPosition().y, DescreaseSand::kHeapDown - 0.03f);
    EXPECT_EQ(settled.GetComponent<DescreaseSand>(), nullptr);
}

TEST_F(SandAndMudTest, MudFillsByFixedStepsWhileTheBucketMovesAndCompletesOnce) {
    GameObject& area = engine->CreateObject("Mud");
    GameObject& trail = engine->CreateObject("Trail");
    trail.SetActive(false);
    auto* mud = area.AddComponent<MudScript>();
    mud->trailObj = &trail;
    GameObject& machine = engine->CreateObject("Digger");
    auto* body = machine.AddComponent<Rigidbody>();
    // Gravity would give the body a falling speed during the frame below, and the standing-still
    // check needs it to be at rest.
    body->useGravity = false;
    mud->rb = body;
    engine->Frame(kStep);
    Collider& bucket = Tagged("bucket");
    bucket.GetTransform().SetPosition(Vec3(3.0f, 1.0f, 4.0f));

    mud->OnTriggerStay(bucket);  // a stay before any entry makes no trail and no fault
    mud->OnTriggerEnter(bucket);
    ASSERT_NE(mud->CurrentTrail(), nullptr);
    EXPECT_TRUE(mud->CurrentTrail()->IsActiveSelf());
    mud->OnTriggerStay(bucket);
    // The trail takes x and z from the bucket but keeps its own height: a bucket at (3, 1, 4) puts
    // it at (3, 0.03, 4).
    EXPECT_EQ(mud->CurrentTrail()->GetTransform().Position(), Vec3(3.0f, 0.03f, 4.0f));
    EXPECT_EQ(stone->GetFillAmount(), 0.0f);  // standing still

    body->SetVelocity(Vec3(2.0f, 0.0f, 0.0f));
    float expected = 0.0f;
    int steps = 0;
    while (expected < 1.0f) {
        // Repeats the addition in single precision instead of dividing 1 by the step, so rounding
        // falls as in a running sum. MudScript::kStep is the fill added per stay, not the frame
        // time kStep used above.
        expected = std::min(1.0f, expected + MudScript::kStep);
        ++steps;
    }
    // Stops one stay short of full. The stays made earlier, before entry and at rest, must have
    // added nothing, or the mission would already be complete here.
    for (int i = 0; i < steps - 1; ++i) mud->OnTriggerStay(bucket);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    mud->OnTriggerStay(bucket);
    EXPECT_TRUE(mud->IsComplete());
    EXPECT_TRUE(GamePlayScript::GameComplete);
    // About 2500 stays fill the bar, so one step is close to 0.0004; the margin of one covers
    // rounding in the sum.
    EXPECT_NEAR(steps, 2500, 1);
}

}  // namespace
}  // namespace gb
