/*
 * Drives crates, pipes, tankers, a moving platform and a crane through their slots one 0.02 s
 * frame at a time, and checks on which step a load is taken, counted or let go. A test first calls
 * Start for the hub and the objective counter, then places markers and loads, then runs Steps;
 * contact between a load's box and a marker's trigger is what sets the scripts going. Results are
 * read from the hub's count, bar and labels, from the static GameComplete flag and from the stored
 * progressions. Since contacts and removals take effect during frames, the number of steps before
 * a check is part of the check.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PointJoint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/HubFixture.hpp"
#include "game/core/ObjectsManager.hpp"
#include "game/machines/AutoCrane.hpp"
#include "game/missions/ContainerScript.hpp"
#include "game/missions/CrateScript.hpp"
#include "game/missions/MakeChild.hpp"
#include "game/missions/PipeScript.hpp"

namespace gb {
namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

/// The hub with its objective counter for `needed` loads, slot markers and loads made on demand.
class LoadsTest : public test::HubFixture {
protected:
    // Must run before markers and loads are made, because the load scripts report to the hub and
    // the counter built here. The needed count is set before the frame, so the manager already has
    // it when it first runs.
    void Start(int needed) {
        StartHub(2);
        manager = engine->CreateObject("Objects").AddComponent<ObjectsManager>();
        manager->TotalObjectsCount = needed;
        engine->Frame(kStep);
    }
    // A slot is a trigger box 2 units wide without a body, so it reaches 1 unit from its centre on
    // each axis and loads pass into it without being pushed. A test that needs another size
    // changes it afterwards.
    GameObject& Marker(const char* name, Vec3 at, const char* tag = "PipePos") {
        GameObject& slot = engine->CreateObject(name);
        slot.tag = tag;
        slot.GetTransform().SetPosition(at);
        auto* trigger = slot.AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vec3(2.0f);
        return slot;
    }
    /// A floating load with a model child, so it stays where it is put.
    template <class Script>
    GameObject& Load(const char* name, Vec3 at, const char* tag = "Untagged") {
        GameObject& load = engine->CreateObject(name);
        load.tag = tag;
        load.GetTransform().SetPosition(at);
        auto* body = load.AddComponent<Rigidbody>();
        // Without gravity a load stays at its given height, so a test controls contact through
        // SetPosition alone.
        body->useGravity = false;
        load.AddComponent<BoxCollider>()->size = Vec3(1.0f);
        // The model is made before the script is added, so it is already child 0 when the script
        // first looks at its object.
        engine->CreateObject(std::string(name) + "Model", &load.GetTransform());
        load.AddComponent<Script>();
        return load;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kStep);
    }
    // Counts the progression events that report a completed level. GameComplete is only a flag and
    // would look the same after a second win; this number would not.
    int Completions() const {
        int n = 0;
        for (const auto& c : Progressions()) n += c.status == ProgressionStatus::Complete;
        return n;
    }

    // Null until Start has run.
    ObjectsManager* manager = nullptr;
};

// Checks both sides of the boundary: after 333 steps nothing has changed, and the next one counts
// the crate. A step lost or gained on the way in, or a changed fill rate, fails one of the two.
TEST_F(LoadsTest, CrateSnapsAfter334StepsOnItsSlotAndLeavesItsModelThere) {
    Start(3);
    GameObject& slot = Marker("Slot", Vec3(10, 0, 0));
    GameObject& crate = Load<CrateScript>("Crate", Vec3(10, 0.2f, 0));
    // Taken now, since the model leaves the crate when it is placed and could not be reached
    // through the crate afterwards.
    Transform* model = crate.GetTransform().GetChild(0);
    Steps(333);
    EXPECT_TRUE(crate.IsActiveSelf());
    EXPECT_EQ(hub->count, 0);
    Steps(1);
    EXPECT_FALSE(crate.IsActiveSelf());
    EXPECT_EQ(hub->count, 1);
    EXPECT_EQ(Label(hub->objectsCounter), "1");
    EXPECT_EQ(Label(hub->TotalobjectsCounterText), "/ 3");
    EXPECT_EQ(hub->Stonefiller->GetFillAmount(), 0.0f);
    EXPECT_EQ(crate.tag, "Untagged");
    // The model is left at the slot, in the world, as the taken slot's load.
    EXPECT_EQ(model->Parent(), nullptr);
    // The crate stood at height 0.2 and the slot at 0, so this shows that the model took the
    // slot's position and did not just keep the crate's.
    EXPECT_NEAR(glm::distance(model->Position(), Vec3(10, 0, 0)), 0.0f, 1e-4f);
    // The slot is gone from the scene one frame after the crate was counted.
    Steps(1);
    EXPECT_EQ(engine->Find("/Slot"), nullptr);
    (void)slot;
}

TEST_F(LoadsTest, LiftingACrateOffItsSlotCostsATenthOfTheBarAtOnce) {
    Start(3);
    Marker("Slot", Vec3(10, 0, 0));
    GameObject& crate = Load<CrateScript>("Crate", Vec3(10, 0.2f, 0));
    // A hundred of the 334 steps leave the bar partly filled, enough for a whole tenth to be taken
    // off without reaching empty.
    Steps(100);
    const float before = hub->Stonefiller->GetFillAmount();
    // At height 8 the crate's underside is at 7.5, far above the slot's top at 1, so contact ends
    // in a single move.
    crate.GetTransform().SetPosition(Vec3(10, 8, 0));
    // The second step shows that the tenth is taken once on leaving and not again on each step
    // outside.
    Steps(2);
    EXPECT_NEAR(hub->Stonefiller->GetFillAmount(), before - 0.1f, 1e-5f);
}

// The pipes span -0.2 to 0.8 and -0.8 to 0.2 along x, so both lie wholly inside the slot and touch
// it in the same step. Two loads are needed, so that one count cannot end the level and hide a
// second.
TEST_F(LoadsTest, TwoPipesReachingOneSlotInOneStepTakeItOnce) {
    Start(2);
    Marker("Slot", Vec3(0, 0, 0));
    GameObject& a = Load<PipeScript>("PipeA", Vec3(0.3f, 0, 0));
    GameObject& b = Load<PipeScript>("PipeB", Vec3(-0.3f, 0, 0));
    Steps(2);
    EXPECT_EQ(hub->count, 1);
    EXPECT_EQ(manager->ObjectCount(), 1);
    EXPECT_EQ(engine->Find("/Slot"), nullptr);
    // Exactly one pipe took the slot's pose and lost its body; the other is still loose.
    const bool aPlaced = !a.GetComponent<Rigidbody>();
    const bool bPlaced = !b.GetComponent<Rigidbody>();
    EXPECT_NE(aPlaced, bPlaced);
    GameObject& placed = aPlaced ? a : b;
    EXPECT_NEAR(glm::distance(placed.GetTransform().Position(), Vec3(0)), 0.0f, 1e-4f);
    EXPECT_EQ(placed.GetTransform().Parent(), nullptr);
    EXPECT_FALSE(placed.GetComponent<PipeScript>()->IsEnabled());
}

TEST_F(LoadsTest, TheLastLoadEndsTheLevelOnceThroughBothCounters) {
    Start(2);
    Marker("Slot1", Vec3(0, 0, 0));
    Marker("Slot2", Vec3(20, 0, 0));
    Load<PipeScript>("Pipe1", Vec3(0, 0, 0));
    Steps(2);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    // The second pipe is made only now, so that the state with one of two loads placed can be seen
    // first.
    Load<PipeScript>("Pipe2", Vec3(20, 0, 0));
    Steps(2);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(hub->count, 2);
    EXPECT_EQ(Completions(), 1);
    // The cash equals one payout, so a second completion that paid again would show here.
    EXPECT_EQ(DatabaseManager::GetCash(), hub->TotalCoins());
}

TEST_F(LoadsTest, ALoadSetDownAfterTheCountdownRanOutDoesNotWin) {
    Start(1);
    // The countdown fails the level before a load exists. One load would be enough to win, so
    // either the pipe or the container could wrongly do it alone.
    hub->ShowGameOver();
    Marker("Slot", Vec3(0, 0, 0));
    Load<PipeScript>("Pipe", Vec3(0, 0, 0));
    GameObject& container = Load<MakeChild>("Tanker", Vec3(30, 0, 0), "container");
    Marker("Bed", Vec3(30, 0, 0), "Untagged").AddComponent<ContainerScript>();
    // Longer than the 201 steps a container spot needs to fill, so the tanker has had its full
    // time and was still refused.
    Steps(250);
    EXPECT_EQ(hub->count, 0);
    EXPECT_EQ(Completions(), 0);
    EXPECT_EQ(container.tag, "container");
}

TEST_F(LoadsTest, ContainerSpotWinsOnThe201stStepAndRemovesItself) {
    Start(1);
    GameObject& spot = Marker("Bed", Vec3(0, 0, 0), "Untagged");
    spot.AddComponent<ContainerScript>();
    GameObject& tanker = Load<MakeChild>("Tanker", Vec3(0, 0.5f, 0), "container");
    // 200 float steps of 0.005 fall just short of exactly 1; the 201st fills the bar.
    Steps(200);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    Steps(1);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(tanker.tag, "Untagged");
    // One more frame removes the spot, and the completion count shows that this frame did not win
    // a second time.
    Steps(1);
    EXPECT_EQ(engine->Find("/Bed"), nullptr);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(LoadsTest, PlatformCarriesLooseObjectsAndLetsThemGoWhereTheyAre) {
    Start(1);
    GameObject& platform = Marker("Platform", Vec3(0, 0, 0), "Untagged");
    platform.AddComponent<MakeChild>();
    GameObject& pallet = Load<MakeChild>("Pallet", Vec3(0, 0.5f, 0), "Object");
    // The stranger also lies within the platform's trigger; it differs from the pallet in its tag,
    // which decides who is carried.
    GameObject& stranger = Load<MakeChild>("Stranger", Vec3(0.5f, 0, 0));
    Steps(2);
    EXPECT_EQ(pallet.GetTransform().Parent(), &platform.GetTransform());
    EXPECT_EQ(stranger.GetTransform().Parent(), nullptr);
    pallet.GetTransform().SetPosition(Vec3(0, 9, 0));
    Steps(2);
    EXPECT_EQ(pallet.GetTransform().Parent(), nullptr);
    // Letting go keeps the world position. Had the pallet kept its local position or been put back
    // on the platform, the height would no longer be near 9.
    EXPECT_NEAR(pallet.GetTransform().Position().y, 9.0f, 0.1f);
}

TEST_F(LoadsTest, TelescopicCraneTakesTheContainerOnItsHookOnceItsBarIsFull) {
    Start(1);
    GameObject& bar = engine->CreateObject("CraneBar");
    GameObject& crane = engine->CreateObject("Crane");
    auto* body = crane.AddComponent<Rigidbody>();
    body->useGravity = false;
    GameObject& hook = engine->CreateObject("Hook", &crane.GetTransform());
    // The crane itself has no collider. It is the hook's box, a child of the crane's body, that
    // meets the marker at the origin.
    hook.AddComponent<BoxCollider>()->size = Vec3(0.5f);
    auto* autoCrane = crane.AddComponent<AutoCrane>();
    autoCrane->CraneHook = &hook;
    autoCrane->filler = bar.AddComponent<Image>();
    autoCrane->filler->SetFillAmount(0.0f);
    GameObject& container = Load<MakeChild>("Container", Vec3(40, 0, 0), "container");
    autoCrane->Container = &container;
    GameObject& point = Marker("Point", Vec3(0, 0, 0), "ContainerPoint");
    Steps(10);
    EXPECT_TRUE(autoCrane->IsParked());
    Steps(200);  // 4 s at 0.25 per s fills the bar
    EXPECT_EQ(container.GetTransform().Parent(), &hook.GetTransform());
    EXPECT_EQ(container.GetTransform().LocalPosition(), AutoCrane::kContainerOnHook);
    EXPECT_EQ(container.GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(point.tag, "Untagged");
    // Hooking the container is not yet the win, although a single load is needed here.
    EXPECT_FALSE(GamePlayScript::GameComplete);
}

}  // namespace
}  // namespace gb

namespace gb {
namespace {

TEST_F(LoadsTest, CrateHeldOnItsSlotByTheHookIsPlaced) {
    Start(3);
    GameObject& floor = engine->CreateObject("Floor");
    floor.GetTransform().SetPosition(Vec3(10, -0.5f, 0));
    floor.AddComponent<BoxCollider>()->size = Vec3(20, 1, 20);
    // The trigger is thin, from -0.15 to 0.25 in height, and the floor's top is at 0. A crate
    // resting on the floor has its centre at 0.5 and its underside inside the trigger.
    GameObject& slot = Marker("Slot", Vec3(10, 0.05f, 0));
    slot.GetComponent<BoxCollider>()->size = Vec3(2.0f, 0.4f, 2.0f);
    GameObject& crate = Load<CrateScript>("Crate", Vec3(10, 0.6f, 0));
    crate.GetComponent<Rigidbody>()->useGravity = true;
    crate.GetComponent<Rigidbody>()->mass = 3500.0f;
    GameObject& hook = engine->CreateObject("Hook");
    hook.GetTransform().SetPosition(Vec3(10, 1.0f, 0));
    auto* hookBody = hook.AddComponent<Rigidbody>();
    hookBody->isKinematic = true;
    auto* sphere = hook.AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    // The crate drops the last 0.1 and settles on the floor before the joint takes hold of it.
    Steps(30);
    auto* joint = hook.AddComponent<PointJoint>();
    joint->connectedBody = crate.GetComponent<Rigidbody>();
    Steps(5);
    // The hook sinks by 0.2 while the floor stops the crate from following, so the joint keeps
    // working on a crate that must still count as placed.
    hook.GetTransform().SetPosition(Vec3(10, 0.8f, 0));
    // Well over the 334 steps a crate needs, which leaves room for contact that starts late.
    Steps(500);
    EXPECT_EQ(hub->count, 1);
}

}  // namespace
}  // namespace gb
