/*
 * Checks how a machine slot settles on its regular child (index 0) or its pro child (index 1) from
 * a stored ownership status and the garage pick, and how it publishes the result through Vehicle
 * and the minimap target. The inputs are static and outlive an Engine, so each case resets them,
 * stores its own values and only then builds an engine and runs the frame in which the choice is
 * made. Slots are built in code or loaded from JSON content. The later tests raise the video event
 * after that frame, which makes the slot decide again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/frontend/MinimapTarget.hpp"
#include "game/frontend/ProSelectionFinalizer.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

using VT1 = ProSelectionFinalizer::VehicleType1;

class ProSelectionFinalizerTest : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }

    /// A slot with both models hidden, each carrying a driving controller.
    ProSelectionFinalizer& Slot(Engine& engine, VT1 type) {
        GameObject& slot = engine.CreateObject("Slot");
        // Creation order fixes the child indexes: Regular becomes 0 and Pro becomes 1, and the
        // tests address the models by those numbers.
        for (const char* name : {"Regular", "Pro"}) {
            GameObject& model = engine.CreateObject(name, &slot.GetTransform());
            model.AddComponent<VehicleController>();
            // Both start hidden, so a model found active later was switched on by the slot or by
            // the test itself.
            model.SetActive(false);
        }
        auto* finalizer = slot.AddComponent<ProSelectionFinalizer>();
        // Setting the type after AddComponent is early enough, because the slot makes its choice
        // in the caller's first Frame.
        finalizer->vehicleType = type;
        return *finalizer;
    }
    static GameObject& Child(ProSelectionFinalizer& f, size_t i) { return f.GetTransform().GetChild(i)->GetGameObject(); }
};

TEST_F(ProSelectionFinalizerTest, ProModelOnlyWhenOwnedAndPicked) {
    struct Case {
        VT1 type;
        int machine;               // the ownership key read, -1 for none
        std::optional<int> owned;  // stored "Vehicle<n>Status", absent when empty
        bool picked;               // the garage pick was the pro version
        int expect;                // child shown, -1 for none
    };
    // Only a stored status of exactly 1 counts as owned; 0, 2 and a missing key all give the
    // regular model even when the pro was picked. SandThrower and Beauer share the key of machine
    // 7. The types marked -1 read no key, and neither of their children gets shown.
    const Case cases[] = {
        {VT1::Hukcrane, 4, 1, true, 1},      {VT1::Hukcrane, 4, 1, false, 0},
        {VT1::Hukcrane, 4, std::nullopt, true, 0}, {VT1::Hukcrane, 4, 2, true, 0},
        {VT1::Hukcrane, 4, 0, true, 0},      {VT1::SandThrower, 7, 1, true, 1},
        {VT1::Beauer, 7, 1, true, 1},        {VT1::TransPortTruck, 6, 1, true, 1},
        {VT1::ForkLiffter, 5, 1, true, 1},   {VT1::RoadRoller, 2, 1, true, 1},
        {VT1::Digger, -1, 1, true, -1},      {VT1::AutoCrane, -1, 1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " owned " << c.owned.value_or(-9)
                                        << " picked " << c.picked);
        StaticState::ResetAll();
        // Owning another machine never counts.
        for (int n = 0; n < 9; ++n) {
            // With every other key at 1, a slot that read the wrong machine's key would show the
            // pro model where the regular one is expected. For -1 this fills all nine keys, and
            // still nothing may appear.
            if (n != c.machine) PlayerPrefs::SetInt("Vehicle" + std::to_string(n) + "Status", 1);
        }
        if (c.owned && c.machine >= 0) PlayerPrefs::SetInt("Vehicle" + std::to_string(c.machine) + "Status", *c.owned);
        VehicleSelectionScript::isProVehicle = c.picked;
        Engine engine;
        ProSelectionFinalizer& slot = Slot(engine, c.type);
        engine.Frame(0.02f);
        EXPECT_EQ(Child(slot, 0).IsActiveSelf(), c.expect == 0);
        EXPECT_EQ(Child(slot, 1).IsActiveSelf(), c.expect == 1);
        // When no child is shown, Vehicle still refers to child 0, while the minimap follows
        // nothing.
        EXPECT_EQ(slot.Vehicle.Get(), &Child(slot, c.expect == 1 ? 1 : 0));
        EXPECT_EQ(MinimapTarget::Followed(), c.expect < 0 ? nullptr : &Child(slot, c.expect));
    }
}

// A slot written with variants holds both machines as its children: the picked one shows, and
// either carries the slot's own overrides and children.
TEST_F(ProSelectionFinalizerTest, ASlotWrittenWithVariantsShowsThePickedMachineWithTheSlotsParts) {
    test::TempContent content;
    content.Write("prefabs/Cart.json", R"({"root": {"name": "Cart", "children": [{"name": "Load"}]}})");
    // The template gives CartPro the Load child of Cart, so one override by the name Load fits
    // both variants. The scale of 2 tells the two machines apart.
    content.Write("prefabs/CartPro.json", R"({"root": {"template": "Cart", "name": "CartPro", "scale": [2, 2, 2]}})");
    content.Write("scenes/Level.json", R"({"objects": [{"name": "Slot",
        "components": [{"type": "ProSelectionFinalizer", "vehicleType": "ForkLiffter", "isVehicle": false}],
        "children": [{"variants": ["Cart", "CartPro"], "active": false, "overrides": {"Load": {"active": false}},
                      "children": [{"name": "Hook"}]}]}]})");
    for (const bool pro : {false, true}) {
        SCOPED_TRACE(pro ? "pro picked" : "regular picked");
        StaticState::ResetAll();
        // A ForkLiffter slot reads machine 5. Ownership is the same in both passes, so the pick
        // alone decides.
        PlayerPrefs::SetInt("Vehicle5Status", 1);
        VehicleSelectionScript::isProVehicle = pro;
        Engine engine({content.Root()});
        ASSERT_FALSE(engine.LoadSceneNow("Level"));
        engine.Frame(0.02f);
        const std::string shown = pro ? "/Slot/CartPro" : "/Slot/Cart";
        ASSERT_NE(engine.Find(shown), nullptr);
        EXPECT_TRUE(engine.Find(shown)->IsActiveSelf());
        // The machine not picked stays in the tree, merely inactive, and Find reaches inactive
        // objects too.
        EXPECT_FALSE(engine.Find(pro ? "/Slot/Cart" : "/Slot/CartPro")->IsActiveSelf());
        EXPECT_EQ(engine.Find("/Slot")->GetComponent<ProSelectionFinalizer>()->Vehicle.Get(), engine.Find(shown));
        EXPECT_EQ(engine.Find(shown)->GetTransform().LocalScale(), Vec3(pro ? 2.0f : 1.0f));
        EXPECT_FALSE(engine.Find(shown + "/Load")->IsActiveSelf());
        EXPECT_NE(engine.Find(shown + "/Hook"), nullptr);
    }
}

TEST_F(ProSelectionFinalizerTest, VideoUnlockDuringPlayChoosesAgainWhileTheSlotIsEnabled) {
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked);
        StaticState::ResetAll();
        VehicleSelectionScript::isProVehicle = picked;
        Engine engine;
        ProSelectionFinalizer& slot = Slot(engine, VT1::ForkLiffter);
        engine.Frame(0.02f);
        // The regular model shows in both passes, since nothing is owned yet, even if the pro was
        // picked.
        ASSERT_TRUE(Child(slot, 0).IsActiveSelf());

        PlayerPrefs::SetInt("Vehicle5Status", 1);
        GamePlayScript::OnProWatchVideoVehicle.Raise();
        // No frame runs between the event and these checks: Raise calls the slot's handler
        // directly, and the new choice is in place when it returns.
        EXPECT_EQ(Child(slot, 0).IsActiveSelf(), !picked);
        EXPECT_EQ(Child(slot, 1).IsActiveSelf(), picked);
        EXPECT_EQ(slot.Vehicle.Get(), &Child(slot, picked ? 1 : 0));
        EXPECT_EQ(MinimapTarget::Followed(), &Child(slot, picked ? 1 : 0));

        // A disabled slot no longer listens.
        slot.SetEnabled(false);
        // With the pro picked, a slot that still listened would now fall back to the regular
        // model.
        PlayerPrefs::SetInt("Vehicle5Status", 0);
        GamePlayScript::OnProWatchVideoVehicle.Raise();
        EXPECT_EQ(Child(slot, 1).IsActiveSelf(), picked);
    }
}

TEST_F(ProSelectionFinalizerTest, VideoUnlockKeepsTheMachineOfASlotWithoutAProVersionShown) {
    for (const VT1 type : {VT1::Digger, VT1::DumpTruck, VT1::AutoCrane, VT1::Pourcrane}) {
        SCOPED_TRACE(static_cast<int>(type));
        StaticState::ResetAll();
        Engine engine;
        ProSelectionFinalizer& slot = Slot(engine, type);
        Child(slot, 0).SetActive(true);  // the level shows the slot's one machine
        engine.Frame(0.02f);
        // The -1 cases above show that Digger and AutoCrane set no minimap target themselves, so
        // one is set by hand to prove that the event leaves it alone.
        MinimapTarget::Follow(&Child(slot, 0));

        // This unlocks machine 5, which belongs to none of these types, yet the event reaches
        // every enabled slot.
        PlayerPrefs::SetInt("Vehicle5Status", 1);
        GamePlayScript::OnProWatchVideoVehicle.Raise();
        EXPECT_TRUE(Child(slot, 0).IsActiveSelf());
        EXPECT_EQ(slot.Vehicle.Get(), &Child(slot, 0));
        EXPECT_EQ(MinimapTarget::Followed(), &Child(slot, 0));
    }
}

}  // namespace
}  // namespace gb
