/*
 * Exercises small helpers around the game's ads inside a headless engine: a loading panel that
 * deletes itself, a tracker that keeps one copy, a scene that shows one ad panel at a time, and
 * screen scaling with bulk switches. Tests build objects, let frames pass through `Seconds`, then
 * look at the scene and at static fields such as `adsCount`. Because those statics outlive an
 * engine, the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/monetisation/AdsIds_GP.hpp"
#include "game/monetisation/AdsTest_GP.hpp"
#include "game/monetisation/Adscaller_GP.hpp"
#include "game/monetisation/AppController_GP.hpp"
#include "game/monetisation/DestroyAdsLoadPannel.hpp"
#include "game/monetisation/EventTracker.hpp"

namespace gb {
namespace {

class AdUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
    }
    void TearDown() override { StaticState::ResetAll(); }
    // Rounds to whole frames of 1/60 s: 0.25 gives 15 frames, 0.1 gives 6 and 0.05 gives 3.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f), 1.0f / 60.0f); }

    Engine engine;
};

TEST_F(AdUtilitiesTest, TheAdLoadingPanelRemovesItselfAfterAShortMoment) {
    GameObject& panel = engine.CreateObject("AdsLoading");
    panel.SetActive(false);
    panel.AddComponent<DestroyAdsLoadPannel>();
    Seconds(1.0f);
    ASSERT_NE(engine.Find("/AdsLoading"), nullptr);  // it waits for its object to be shown
    panel.SetActive(true);
    Seconds(0.25f);
    EXPECT_NE(engine.Find("/AdsLoading"), nullptr);
    // 15 + 6 frames make 0.35 s since the panel was shown, so the removal must fall between 0.25 s
    // and 0.35 s. The hidden second before does not count.
    Seconds(0.1f);
    EXPECT_EQ(engine.Find("/AdsLoading"), nullptr);
}

TEST_F(AdUtilitiesTest, OneEventTrackerStaysRegisteredHoweverManyCopiesStart) {
    EventTracker* first = engine.CreateObject("Tracker").AddComponent<EventTracker>();
    for (int copy = 0; copy < 3; ++copy) {
        // Three frames between copies let each one start before the next appears.
        Seconds(0.05f);
        engine.CreateObject("Tracker").AddComponent<EventTracker>();
    }
    Seconds(0.05f);
    EXPECT_EQ(engine.FindObjectsOfType<EventTracker>(true).size(), 1u);
    // The survivor must be the oldest copy, not the latest.
    EXPECT_EQ(EventTracker::instance.Get(), first);
}

TEST_F(AdUtilitiesTest, TheAdTestSceneShowsOnePlaceAtATimeAndShowingItRunsItsPlacement) {
    auto panelWith = [&](const char* name, Adscaller_GP::AdLocation location) {
        GameObject& panel = engine.CreateObject(name);
        // Hidden before the component is added, so building the scene runs no placement and
        // `adsCount` moves only when a button shows a panel.
        panel.SetActive(false);
        panel.AddComponent<Adscaller_GP>()->adLocation = location;
        return &panel;
    };
    AdsIds_GP::AdsStatus = true;
    PlayerPrefs::SetInt("Privacy", 1);
    auto* test = engine.CreateObject("AdsTest").AddComponent<AdsTest_GP>();
    test->MainMenuPannel = panelWith("Menu", Adscaller_GP::AdLocation::MainMenu);
    test->selectionPannel = panelWith("Selection", Adscaller_GP::AdLocation::Selection);

    test->BtnMainMenu();
    EXPECT_TRUE(test->MainMenuPannel->IsActiveSelf());
    EXPECT_FALSE(test->selectionPannel->IsActiveSelf());
    EXPECT_EQ(AdsIds_GP::adsCount, 1);  // the first main menu of a run only counts
    test->BtnSelection();
    EXPECT_FALSE(test->MainMenuPannel->IsActiveSelf());
    EXPECT_TRUE(test->selectionPannel->IsActiveSelf());
    EXPECT_EQ(AdsIds_GP::adsCount, 2);
}

TEST_F(AdUtilitiesTest, ReferenceMeasuresScaleToTheScreenAndBack) {
    Screen::Set(1920, 1080, 1.0f);
    // On this screen the factor is 1.5 both ways (640 → 960, 360 → 540), which matches a reference
    // of 1280 × 720.
    EXPECT_FLOAT_EQ(AppController_GP::getMWidth(640.0f), 960.0f);
    EXPECT_FLOAT_EQ(AppController_GP::getMHeight(360.0f), 540.0f);
    EXPECT_FLOAT_EQ(AppController_GP::getRWidth(960.0f), 640.0f);
    EXPECT_FLOAT_EQ(AppController_GP::getRHeight(540.0f), 360.0f);

    GameObject& a = engine.CreateObject("A");
    GameObject& b = engine.CreateObject("B");
    auto* shape = b.AddComponent<BoxCollider>();
    // The null entry sits before `b` on purpose: it must be skipped, not end the loop.
    AppController_GP::ButtonsOff({&a, nullptr, &b}, false);
    EXPECT_FALSE(a.IsActiveSelf());
    EXPECT_FALSE(b.IsActiveSelf());
    // `a` has no collider and must be tolerated in the list. Both objects are inactive by now, yet
    // the collider's own flag still changes.
    AppController_GP::CollidersOff({&a, &b}, false);
    EXPECT_FALSE(shape->IsEnabled());
    AppController_GP::CollidersOff({&b}, true);
    EXPECT_TRUE(shape->IsEnabled());
}

}  // namespace
}  // namespace gb
