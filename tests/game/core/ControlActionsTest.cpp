/*
 * Checks the input action table against the channel keys, against the controls in the shipped
 * GamePlay scene, and through rebinding and storing. The first two tests only read: the defaults
 * of each action, then the action named by each control. The last two write through SetKey,
 * SetPad, ResetToDefaults or a stored text, and read the outcome back with GetKey and GetPad. The
 * bindings and the stored preferences are static state shared by the whole process, so the fixture
 * clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/ActionControl.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/ControlActions.hpp"

namespace gb {
namespace {

class ControlActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
    }
    void TearDown() override { StaticState::ResetAll(); }
};

// Two actions can be live together when they are in one group or when either group is common.
// Crane.Arm2 and Lifter.Fork are in different groups, so both may sit on K; a driving key is
// barred to both.
bool ShareScreen(const InputAction& a, const InputAction& b) {
    return a.group == b.group || ActionMap::IsCommonGroup(a.group) || ActionMap::IsCommonGroup(b.group);
}

TEST_F(ControlActionsTest, EveryChannelHasAKeyPairAndAPadInputInSlotOrderAndNoInputServesTwoActionsOnAScreen) {
    std::map<std::string, int> slotOfGroup;
    int axes = 0;
    for (const InputAction& a : ActionMap::Actions()) {
        SCOPED_TRACE(a.name);
        const ActionBinding& b = a.defaults;
        // Key::Count stands for an empty slot. The first slot must be filled; the second may stay
        // empty.
        EXPECT_NE(b.keys[0], Key::Count);
        EXPECT_FALSE(b.pad[0].empty());
        EXPECT_FALSE(ActionMap::IsReserved(b.keys[0]));
        if (a.kind == ActionKind::Axis) {
            // A group seen for the first time starts at 0, and the post-increment hands out the
            // slot before counting it: a group's first axis gets 0, its second 1. Moving an axis
            // within its group in the table therefore changes the keys it must have.
            ++axes;
            // The same order on every machine: a group's n-th channel takes the n-th key pair.
            const int slot = slotOfGroup[a.group]++;
            // An assert, not an expect: the next line indexes the key table with this slot.
            ASSERT_LT(slot, ControlActions::kMaxChannels);
            EXPECT_EQ(b.keys, ControlActions::kChannelKeys[size_t(slot)]);
        }
        for (const InputAction& other : ActionMap::Actions()) {
            // An action is told from the others by its address, which works only while both loops
            // walk the same stored list and not copies of it.
            if (&other == &a || !ShareScreen(a, other)) continue;
            for (Key k : b.keys) {
                // Two empty second slots are equal, so without this skip they would count as a
                // clash. The pad loop skips empty names for the same reason.
                if (k == Key::Count) continue;
                EXPECT_NE(k, other.defaults.keys[0]) << other.name;
                EXPECT_NE(k, other.defaults.keys[1]) << other.name;
            }
            for (const std::string& p : b.pad) {
                if (p.empty()) continue;
                EXPECT_NE(p, other.defaults.pad[0]) << other.name;
                EXPECT_NE(p, other.defaults.pad[1]) << other.name;
            }
        }
    }
    EXPECT_EQ(axes, 13);  // one per control channel
}

TEST_F(ControlActionsTest, EveryShippedMachineControlIsOnAnActionOfItsKind) {
    Engine engine;
    ASSERT_FALSE(engine.LoadSceneNow("GamePlay").has_value());
    const GameObject* controls = engine.Find("/Canvas/Controls");
    ASSERT_NE(controls, nullptr);
    std::set<std::string> actions;
    int sliders = 0, buttons = 0;
    // An assert that fails inside this lambda leaves only the lambda, so the walk goes on and one
    // run can report several bad controls.
    const_cast<GameObject*>(controls)->ForEachInTree([&](GameObject& o) {
        // The slider decides the kind: an object that has a Slider as well as PointerEvents counts
        // as an axis, not as a button.
        const bool slider = o.GetComponent<Slider>() != nullptr;
        const bool button = o.GetComponent<Button>() || o.GetComponent<PointerEvents>();
        if (!slider && !button) return;
        SCOPED_TRACE(o.name);
        const ActionControl* control = o.GetComponent<ActionControl>();
        ASSERT_NE(control, nullptr);
        const InputAction* a = ActionMap::Find(control->action);
        ASSERT_NE(a, nullptr) << control->action;
        EXPECT_EQ(a->kind, slider ? ActionKind::Axis : ActionKind::Button);
        // The insert reports false for a name that is already in the set, which is how a second
        // control on one action shows up.
        EXPECT_TRUE(actions.insert(a->name).second) << "two controls on " << a->name;
        sliders += slider;
        buttons += !slider;
    });
    EXPECT_EQ(sliders, 13);
    EXPECT_EQ(buttons, 7);  // the tools, the rig's drill and pump, VIEW and the camera
}

TEST_F(ControlActionsTest, RebindingTakesAFreeKeyAndRefusesAKeyInUseOnTheSameScreenOrKeptByTheGame) {
    struct Case {
        const char* action;
        int slot;
        Key key;
        bool accepted;
        const char* message;  // part of the refusal
    };
    // The rows run in order on one map and accepted keys stay. After the first row Crane.Arm1 is
    // on Y and no longer on its default U, so the refusal of U for Drive.View has to name the
    // Truck group.
    const Case cases[] = {
        {"Crane.Arm1", 0, Key::Y, true, ""},
        {"Crane.Arm1", 1, Key::K, false, "ARM 2"},      // the crane's own second channel
        {"Crane.Arm1", 0, Key::W, false, "GAS"},        // driving is on every screen
        {"Crane.Arm1", 0, Key::F, false, "DRILL BIT"},  // so are the tool buttons
        {"Lifter.Fork", 0, Key::K, true, ""},           // the lifter has no second channel
        {"Drive.View", 0, Key::U, false, "(Truck)"},        // a common key clashes with every group
        {"Crane.Arm1", 0, Key::Escape, false, "kept"},
        {"Crane.Nothing", 0, Key::Y, false, "no action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action + std::string(" ") + std::string(Input::KeyName(c.key)));
        const Key before = ActionMap::GetKey(c.action, c.slot);
        // The result is the text of the refusal, or nothing when the key was taken. A refused call
        // must also leave the old key in its slot, hence the value read beforehand.
        const auto refusal = ActionMap::SetKey(c.action, c.slot, c.key);
        EXPECT_EQ(!refusal.has_value(), c.accepted);
        if (refusal) {
            EXPECT_NE(refusal->find(c.message), std::string::npos) << *refusal;
            EXPECT_EQ(ActionMap::GetKey(c.action, c.slot), before);
        } else {
            EXPECT_EQ(ActionMap::GetKey(c.action, c.slot), c.key);
        }
    }
    // This line gives LeftX to the first channel, which sets up the refusal for the second channel
    // below.
    EXPECT_TRUE(ActionMap::SetPad("Crane.Arm1", 0, "LeftX") == std::nullopt);
    EXPECT_TRUE(ActionMap::SetPad("Crane.Arm2", 0, "LeftX").has_value());
    EXPECT_TRUE(ActionMap::SetPad("Drive.View", 0, "RightY").has_value());  // a stick cannot press
    // The player's map survives a restart; Reset puts the defaults back, stored as well.
    StaticState::ResetAll();
    EXPECT_EQ(ActionMap::GetKey("Crane.Arm1", 0), Key::U) << "reset forgets the in-memory store";
    // Nothing saves the map between this call and Load, so the Y read back shows that SetKey
    // writes the store itself.
    ASSERT_FALSE(ActionMap::SetKey("Crane.Arm1", 0, Key::Y));
    ActionMap::Load();
    EXPECT_EQ(ActionMap::GetKey("Crane.Arm1", 0), Key::Y);
    ActionMap::ResetToDefaults();
    // Y was stored a moment ago. Loading again gives U only if the reset replaced the stored map
    // as well as the one in memory.
    ActionMap::Load();
    EXPECT_EQ(ActionMap::GetKey("Crane.Arm1", 0), Key::U);
}

TEST_F(ControlActionsTest, AStoredMapFallsBackToTheDefaultsForWhatItCannotRead) {
    struct Case {
        const char* stored;
        Key arm1Up;    // expected afterwards
        Key forkDown;
    };
    // The fallback is slot by slot. In the second row "Hyper" names no key, so Crane.Arm1 goes
    // back to U, while the H for Lifter.Fork in the same text is still taken. A wrong version or
    // unreadable text drops the whole map.
    const Case cases[] = {
        {R"({"version":1,"actions":{"Crane.Arm1":{"keys":["Y","J"],"pad":["RightY",""]}}})", Key::Y, Key::J},
        {R"({"version":1,"actions":{"Crane.Arm1":{"keys":["Hyper","J"]},"Lifter.Fork":{"keys":["U","H"]}}})", Key::U,
         Key::H},
        {R"({"version":1,"actions":{"Crane.Arm1":{"keys":["K","J"]}}})", Key::U, Key::J},  // K is ARM 2's
        {R"({"version":1,"actions":{"Crane.Arm1":{"keys":[7,null],"pad":[{},"Nope"]}}})", Key::U, Key::J},
        {R"({"version":99,"actions":{"Crane.Arm1":{"keys":["Y","J"]}}})", Key::U, Key::J},
        {R"(not json)", Key::U, Key::J},
        {R"([1,2])", Key::U, Key::J},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetString(ActionMap::kStoreKey, c.stored);
        // There is no reset between rows, so Load must also clear what the row before left in
        // memory: the first row leaves Y on Crane.Arm1 and the third expects U again.
        ActionMap::Load();
        EXPECT_EQ(ActionMap::GetKey("Crane.Arm1", 0), c.arm1Up);
        EXPECT_EQ(ActionMap::GetKey("Lifter.Fork", 1), c.forkDown);
        EXPECT_EQ(ActionMap::GetKey("Drive.Throttle", 0), Key::W);  // never no controls
        // RightY is both what the first row stores and the default, so one expected value serves
        // every row.
        EXPECT_EQ(ActionMap::GetPad("Crane.Arm1", 0), "RightY");
    }
    // A newer map is left as it is for the newer program, until the player changes a key.
    PlayerPrefs::SetString(ActionMap::kStoreKey, R"({"version":99})");
    ActionMap::Load();
    // The text must come back unchanged: loading a map it cannot use must not write the defaults
    // over it.
    EXPECT_EQ(PlayerPrefs::GetString(ActionMap::kStoreKey), R"({"version":99})");
}

}  // namespace
}  // namespace gb
