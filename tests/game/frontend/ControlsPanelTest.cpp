/*
 * Runs one walk through the key-binding panel in two scenes, the main menu and the level, since
 * the panel is reached by a different way in each. The fixture loads the scene named by the test
 * parameter, and key taps, button presses and frames then drive it as a player would. Results are
 * read from the panel, from the message on screen and from ActionMap, which holds the bindings.
 * The steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/ControlsPanel.hpp"

namespace gb {
namespace {

constexpr float kStep = 0.02f;

/// The shipped panel, in the main menu and behind the pause panel's CONTROLS button.
class ControlsPanelTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
        PlayerPrefs::SetInt("Privacy", 1);  // past the first run's privacy notice
        engine = std::make_unique<Engine>();
        // The returned optional holds a value when the load failed. A fatal failure here makes
        // gtest skip the test body.
        ASSERT_FALSE(engine->LoadSceneNow(GetParam()).has_value());
        engine->Frame(kStep);
    }
    void TearDown() override {
        // The engine goes before the static state, so its objects are destroyed while that state
        // still stands.
        engine.reset();
        StaticState::ResetAll();
    }
    // One frame with the key down and one with it up, so a second tap of the same key counts as a
    // new press.
    void Tap(Key key) {
        Input::SetKey(key, true);
        engine->Frame(kStep);
        Input::SetKey(key, false);
        engine->Frame(kStep);
    }
    std::string Message() {
        const GameObject* m = engine->Find("/Canvas/ControlsPanel/Panel/Message");
        return m ? m->GetComponent<Text>()->GetText() : "";
    }
    std::unique_ptr<Engine> engine;
};

TEST_P(ControlsPanelTest, OpensFromItsButtonRebindsAKeyRefusesOneInUseAndResets) {
    const bool inPlay = std::string(GetParam()) == "GamePlay";
    if (inPlay) {
        ASSERT_TRUE(engine->Find("/Canvas/PauseButton")->GetComponent<Button>()->Press());
    }
    // The menu greets a first run with the daily reward: closed, as a player would.
    if (GameObject* daily = engine->Find("/Canvas/DailyPanel/Panel/Close"); !inPlay && daily) {
        daily->GetComponent<Button>()->Press();
    }
    engine->Frame(kStep);
    ASSERT_NE(engine->Find(inPlay ? "/Canvas/PauseDialouge/Panel/ControlsButton" : "/Canvas/ControlsButton"), nullptr);
    Tap(Key::Tab);  // the CONTROLS button's key (a pad's Y)
    ControlsPanel* panel = ControlsPanel::instance.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetGameObject().IsActiveInHierarchy());
    // Without a pointer: the arrows (d-pad) move the highlight, Return (A) waits on its cell.
    Tap(Key::Down);
    // Cell 4 is the first key of row 1, as the checks below show: the key caught there becomes
    // slot 0 of Drive.Brake.
    EXPECT_EQ(panel->FocusedCell(), 4);
    EXPECT_EQ(panel->RowAction(1), "Drive.Brake");
    Tap(Key::Return);
    EXPECT_EQ(panel->ListeningCell(), 4);
    Tap(Key::Z);
    EXPECT_EQ(ActionMap::GetKey("Drive.Brake", 0), Key::Z);
    const auto& groups = panel->Groups();
    // The tab is looked up by group name, so reordering the groups does not break the test. A
    // missing group gives an index equal to the size, which the next check stops.
    const int crane = int(std::find(groups.begin(), groups.end(), "Crane") - groups.begin());
    ASSERT_LT(crane, int(groups.size()));
    ASSERT_TRUE(engine->Find("/Canvas/ControlsPanel/Panel/Tabs/Tab" + std::to_string(crane))->GetComponent<Button>()->Press());
    ASSERT_EQ(panel->RowAction(0), "Crane.Arm1");

    GameObject* cell = engine->Find("/Canvas/ControlsPanel/Panel/Rows/Row0/Key0");
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->GetComponent<Button>()->Press());
    Tap(Key::K);  // ARM 2's
    EXPECT_NE(Message().find("already ARM 2"), std::string::npos) << Message();
    // A refused key leaves the old binding, U, in place.
    EXPECT_EQ(ActionMap::GetKey("Crane.Arm1", 0), Key::U);
    ASSERT_TRUE(cell->GetComponent<Button>()->Press());
    Tap(Key::Y);
    EXPECT_EQ(ActionMap::GetKey("Crane.Arm1", 0), Key::Y);
    EXPECT_EQ(cell->GetTransform().Find("Text")->GetGameObject().GetComponent<Text>()->GetText(), "Y");
    EXPECT_EQ(panel->ListeningCell(), -1);

    ASSERT_TRUE(engine->Find("/Canvas/ControlsPanel/Panel/ResetButton")->GetComponent<Button>()->Press());
    EXPECT_EQ(ActionMap::GetKey("Crane.Arm1", 0), Key::U);
    Tap(Key::Escape);  // BACK
    EXPECT_FALSE(panel->GetGameObject().IsActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlsPanelTest, ::testing::Values("MainMenu", "GamePlay"));

}  // namespace
}  // namespace gb
