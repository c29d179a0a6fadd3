/*
 * Checks that picking a control scheme activates exactly one of four object groups, and that the
 * pick reaches PlayerPrefs for some schemes but not for all. The fixture puts one object into each
 * of the selector's lists, so a list's position equals its scheme number and Shown() gives one
 * flag per scheme. One test drives SelectScheme, mostly by name through CallMethod; the other
 * stores a value and lets a frame apply it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/vehicle/ControlSchemeSelector.hpp"

namespace gb {
namespace {

class ControlSchemeSelectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        selector = engine.CreateObject("Controls").AddComponent<ControlSchemeSelector>();
        // The order carries meaning: position s is the scheme number the tests pick, so pick 1
        // expects the steering wheel list's group.
        std::vector<Ref<GameObject>>* lists[] = {&selector->buttonObjects, &selector->steeringWheelObjects,
                                                 &selector->tiltObjects, &selector->joystickObjects};
        for (int s = 0; s < 4; ++s) {
            groups[s] = &engine.CreateObject("Group" + std::to_string(s));
            lists[s]->push_back(groups[s]);
        }
    }
    void TearDown() override { StaticState::ResetAll(); }

    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (GameObject* g : groups) out.push_back(g->IsActiveSelf());
        return out;
    }

    Engine engine;
    ControlSchemeSelector* selector = nullptr;
    GameObject* groups[4] = {};
};

TEST_F(ControlSchemeSelectorTest, PickingASchemeShowsItsGroupAndStoresOnlyTheFirstThree) {
    struct Case {
        int pick;
        bool stored;
    };
    const Case cases[] = {{1, true}, {2, true}, {0, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        // Restored on each pass, so a pick that isn't stored shows up as 2: after pick 3 the value
        // still reads 2.
        PlayerPrefs::SetInt("Controls", 2);
        ASSERT_FALSE(CallMethod(*selector, "SelectScheme", c.pick).has_value());
        EXPECT_EQ(selector->Current(), c.pick);
        EXPECT_EQ(PlayerPrefs::GetInt("Controls"), c.stored ? c.pick : 2);
        std::vector<bool> expected(4, false);
        expected[size_t(c.pick)] = true;
        EXPECT_EQ(Shown(), expected);
    }
    selector->SelectScheme(7);  // not a scheme: nothing changes
    EXPECT_EQ(selector->Current(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Controls"), 2);
}

TEST_F(ControlSchemeSelectorTest, StartShowsTheStoredScheme) {
    // Written after the component was added, so the selector has to read it during the frame
    // below.
    PlayerPrefs::SetInt("Controls", 1);
    engine.Frame(0.02f);
    EXPECT_EQ(selector->Current(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
}

}  // namespace
}  // namespace gb
