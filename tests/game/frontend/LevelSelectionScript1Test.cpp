/*
 * Checks the level selection scene from the stored progress to the scene it leads to.
 * FrontEndScenes supplies the helpers that load a scene, press buttons and let time run; the tests
 * write PlayerPrefs first, because the screen takes its chosen level from "T_Levels" when it
 * loads. Delayed scene changes are checked just before and just after they are due. Several tests
 * load more than one scene, with the stored values carried from one to the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiInput.hpp"
#include "game/core/LevelObjective.hpp"
#include "game/frontend/LevelSelectionScript1.hpp"
#include "game/frontend/ProController.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

// The level buttons are children of this object, named by their number; its anchored x is the
// scroll position.
constexpr const char* kStrip = "/Canvas/LevelPanel/Strip/Content";

class LevelSelectionTest : public test::FrontEndScenes {
protected:
    std::string Level(int n) { return std::string(kStrip) + "/" + std::to_string(n); }
    /// Where the formula puts the strip for level n: its button's place on the strip, x.
    float StripXFor(int n) {
        GameObject& level = Object(Level(n));
        const float x = level.GetComponent<RectTransform>()->anchoredPosition.x + level.GetTransform().LocalPosition().x;
        return 5784.0f - x;
    }
    bool Locked(int n) { return Shown(Level(n) + "/Lock"); }
    // The highlight is moved in the hierarchy to sit under the chosen level's button, so its
    // parent tells which level is lit. Null means it hangs at the root.
    GameObject* GlowParent() {
        LevelSelectionScript1& screen = Component<LevelSelectionScript1>("/LevelScreen");
        Transform* parent = screen.Glow->GetTransform().Parent();
        return parent ? &parent->GetGameObject() : nullptr;
    }
};

TEST_F(LevelSelectionTest, StoredUnlockedLevelSetsLocksScrollHighlightAndDescription) {
    struct Case {
        int stored;  // "T_Levels"; 0 = absent
        int open;    // levels that can be chosen
    };
    // A stored value outside 1..26 is brought inside, so the strip always has a chosen level.
    for (const Case c : {Case{0, 1}, Case{5, 5}, Case{26, 26}, Case{-3, 1}, Case{40, 26}}) {
        SCOPED_TRACE("T_Levels " + std::to_string(c.stored));
        // The cases share one process, so the value stored by the case before must be cleared.
        // Case 0 then stores nothing and tests a missing key, not a stored zero.
        StaticState::ResetAll();
        if (c.stored != 0) PlayerPrefs::SetInt("T_Levels", c.stored);
        Load("LevelSelection");
        LevelSelectionScript1& screen = Component<LevelSelectionScript1>("/LevelScreen");
        EXPECT_EQ(LevelSelectionScript1::totalLevelsNum, 26);
        EXPECT_EQ(screen.ChosenLevel(), c.open);
        for (int n = 1; n <= 26; ++n) {
            // With 5 stored, levels 1 to 5 are open and 6 to 26 show a lock and refuse presses.
            // Stored -3 behaves as 1, and 40 as 26.
            EXPECT_EQ(Locked(n), n > c.open) << "level " << n;
            EXPECT_EQ(Component<Button>(Level(n)).IsInteractable(), n <= c.open) << "level " << n;
            EXPECT_EQ(TextOf(Level(n) + "/Label"), std::to_string(n));
        }
        EXPECT_FLOAT_EQ(Component<RectTransform>(kStrip).anchoredPosition.x, StripXFor(c.open));
        EXPECT_EQ(GlowParent(), &Object(Level(c.open)));
        EXPECT_EQ(TextOf("/Canvas/LevelPanel/Description/LevelNo"), "Level " + std::to_string(c.open));
        // Compared with the text read from the content, so rewording an objective does not break
        // the test.
        EXPECT_EQ(TextOf("/Canvas/LevelPanel/Description/Objective"), LevelObjective::Read(Engine::DefaultContent(), c.open));
    }
}

TEST_F(LevelSelectionTest, PressingAnOpenLevelChoosesItAndLockedOnesDoNotReact) {
    PlayerPrefs::SetInt("T_Levels", 5);
    Load("LevelSelection");
    // Press reports false for a button that is not interactable, and the choice stays on 5.
    EXPECT_FALSE(Press(Level(6)));
    EXPECT_EQ(Component<LevelSelectionScript1>("/LevelScreen").ChosenLevel(), 5);

    ASSERT_TRUE(Press(Level(3)));
    EXPECT_EQ(Component<LevelSelectionScript1>("/LevelScreen").ChosenLevel(), 3);
    EXPECT_EQ(GlowParent(), &Object(Level(3)));
    EXPECT_EQ(TextOf("/Canvas/LevelPanel/Description/LevelNo"), "Level 3");
    EXPECT_TRUE(Component<AudioSource>("/LevelScreen").IsPlaying());  // the click

    // The keys step through open levels only, and bring the chosen one into view.
    LevelSelectionScript1& screen = Component<LevelSelectionScript1>("/LevelScreen");
    // From level 3 the steps give 4, then 5; the third finds level 6 locked and stays on 5.
    screen.SelectNext();
    screen.SelectNext();
    screen.SelectNext();
    EXPECT_EQ(screen.ChosenLevel(), 5);
    EXPECT_FLOAT_EQ(Component<RectTransform>(kStrip).anchoredPosition.x, StripXFor(5));
}

TEST_F(LevelSelectionTest, NextGoesThroughTheRosterToTheGarageOrStraightToTheLevel) {
    // Level 3 lists the transport truck: the garage shows it and nothing loads.
    PlayerPrefs::SetInt("T_Levels", 26);
    Load("LevelSelection");
    ASSERT_TRUE(Press(Level(3)));
    ASSERT_TRUE(Press("/Canvas/LevelPanel/Footer/Next"));
    EXPECT_EQ(PlayerPrefs::GetInt("C_Level"), 3);
    EXPECT_FALSE(Shown("/Canvas/LevelPanel"));
    EXPECT_FALSE(Shown("/Canvas/Loading"));
    EXPECT_EQ(ProController::PreviousNum, 6);
    EXPECT_EQ(VehicleSelectionScript::instance->currentCar, 6);
    EXPECT_EQ(TextOf("/Canvas/Garage_UI/MachineName"), "TRANSPORT TRUCK");
    // Longer than the 4 s delay of a level load, so a load started by mistake would show up here.
    Seconds(5);
    EXPECT_EQ(SceneName(), "LevelSelection");

    // Level 17 has no roster entry: the loading panel, then the level 4 s later.
    Load("LevelSelection");
    ASSERT_TRUE(Press(Level(17)));
    ASSERT_TRUE(Press("/Canvas/LevelPanel/Footer/Next"));
    EXPECT_EQ(PlayerPrefs::GetInt("C_Level"), 17);
    EXPECT_TRUE(Shown("/Canvas/Loading"));
    // 3.9 s is just short of the 4 s delay; the further 0.2 s brings the total to 4.1 s, just past
    // it.
    Seconds(3.9f);
    EXPECT_EQ(SceneName(), "LevelSelection");
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), "GamePlay");
}

TEST_F(LevelSelectionTest, BackAndFreeModeLoadTheirScenes) {
    Load("LevelSelection");
    ASSERT_TRUE(Press("/Canvas/LevelPanel/Header/Back"));
    EXPECT_TRUE(Shown("/Canvas/LoadingOnBack"));
    // The way back takes 2 s, checked at 1.9 s and 2.1 s. Free mode, below, has loaded after a
    // single frame.
    Seconds(1.9f);
    EXPECT_EQ(SceneName(), "LevelSelection");
    Seconds(0.2f);
    EXPECT_EQ(SceneName(), "MainMenu");

    Load("LevelSelection");
    ASSERT_TRUE(Press("/Canvas/LevelPanel/Footer/FreeMode"));
    Frames(1);
    EXPECT_EQ(SceneName(), "FreeMode");
    ASSERT_TRUE(Press("/FreeCanvas/BackButton"));
    Seconds(2.1f);
    EXPECT_EQ(SceneName(), "LevelSelection");
}

TEST_F(LevelSelectionTest, TheStripOpensOnTheHighestUnlockedLevelEachTime) {
    PlayerPrefs::SetInt("T_Levels", 6);
    PlayerPrefs::SetInt("C_Level", 3);  // level 3 replayed: Next stored 4 and came back here
    for (int visit = 0; visit < 2; ++visit) {
        Load("LevelSelection");
        EXPECT_EQ(Component<LevelSelectionScript1>("/LevelScreen").ChosenLevel(), 6);
        EXPECT_FLOAT_EQ(Component<RectTransform>(kStrip).anchoredPosition.x, StripXFor(6));
        // The second visit finds another "C_Level", 4 in place of 3. Both times the strip opens on
        // 6, so the level last played has no say in it.
        PlayerPrefs::SetInt("C_Level", 4);
    }
}

TEST_F(LevelSelectionTest, LevelButtonsPopInFromNothingAndEndWhole) {
    Load("LevelSelection");
    // Read straight after the load, while the button is still close to nothing.
    const float early = Object(Level(1)).GetTransform().LocalScale().x;
    EXPECT_LT(early, 0.2f);
    Seconds(0.25f);
    const float half = Object(Level(1)).GetTransform().LocalScale().x;
    // About half size after a quarter second, so the growth takes roughly half a second. The
    // tolerance leaves room for the frames already run by the load.
    EXPECT_NEAR(half, 0.5f, 0.08f);
    Seconds(0.5f);
    // Compared exactly: the last button must end at a scale of 1, not merely near it.
    EXPECT_EQ(Object(Level(26)).GetTransform().LocalScale(), Vec3(1.0f));
}

TEST_F(LevelSelectionTest, TheStripScrollsByWheelAndDragWithoutChoosingALevel) {
    PlayerPrefs::SetInt("T_Levels", 3);
    Load("LevelSelection");
    Seconds(1);  // the buttons have popped in
    UiInput& ui = UiInput::Get();  // a 1280 x 720 window: window pixels are reference pixels
    const Vec2 centre{640.0f, 270.0f};
    float x = Component<RectTransform>(kStrip).anchoredPosition.x;
    // A notch of -1 moves the strip left by one wheel step, and the opposite notch brings it back
    // to the same place.
    ui.Wheel(centre, -1.0f);
    EXPECT_FLOAT_EQ(Component<RectTransform>(kStrip).anchoredPosition.x, x - UiInput::kWheelStep);
    ui.Wheel(centre, 1.0f);
    EXPECT_FLOAT_EQ(Component<RectTransform>(kStrip).anchoredPosition.x, x);

    ui.PointerDown(0, centre);
    // Both moves are measured from the start point, so the strip ends 300 to the left, not 420.
    // The release comes over the strip as well, yet it must not count as a press: the choice stays
    // on 3 and no click sounds.
    ui.PointerMove(0, centre - Vec2(120.0f, 0.0f));
    ui.PointerMove(0, centre - Vec2(300.0f, 0.0f));
    ui.PointerUp(0, centre - Vec2(300.0f, 0.0f));
    EXPECT_FLOAT_EQ(Component<RectTransform>(kStrip).anchoredPosition.x, x - 300.0f);
    EXPECT_EQ(Component<LevelSelectionScript1>("/LevelScreen").ChosenLevel(), 3);
    EXPECT_FALSE(Component<AudioSource>("/LevelScreen").IsPlaying());
}

TEST_F(LevelSelectionTest, KeysWorkEveryScreenAndEscapeGoesBackOne) {
    // A frame passes with the key down and another with it up, so that repeated taps of one key
    // are separate presses.
    auto tap = [&](Key key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    };
    PlayerPrefs::SetInt("T_Levels", 4);
    // With the privacy notice already accepted, the daily prize is the first dialog Escape meets.
    PlayerPrefs::SetInt("Privacy", 1);
    Load("MainMenu");
    tap(Key::Escape);  // closes the daily prize
    EXPECT_FALSE(Shown("/Canvas/DailyPanel"));
    tap(Key::Escape);  // asks whether to exit
    EXPECT_TRUE(Shown("/Canvas/ExitDialouge"));
    tap(Key::Escape);
    EXPECT_FALSE(Shown("/Canvas/ExitDialouge"));
    tap(Key::Return);  // play
    Seconds(6.1f);
    ASSERT_EQ(SceneName(), "LevelSelection");

    LevelSelectionScript1& screen = Component<LevelSelectionScript1>("/LevelScreen");
    // Level 4 is chosen on arrival, being the highest unlocked, so two steps left give level 2.
    tap(Key::Left);
    tap(Key::Left);
    EXPECT_EQ(screen.ChosenLevel(), 2);
    tap(Key::Return);  // level 2 has a roster: the garage
    EXPECT_FALSE(Shown("/Canvas/LevelPanel"));
    tap(Key::Escape);  // back from the garage to the levels
    Frames(1);
    ASSERT_EQ(SceneName(), "LevelSelection");
    EXPECT_TRUE(Shown("/Canvas/LevelPanel"));
    tap(Key::Escape);  // back to the menu
    Seconds(2.1f);
    EXPECT_EQ(SceneName(), "MainMenu");
}

}  // namespace
}  // namespace gb
