/*
 * Loads the GamePlay scene into an engine, steps it frame by frame and checks that the hub script,
 * the HUD and the pause dialog in it work together. A scene test first stores the level number in
 * PlayerPrefs, then loads the scene and runs a frame before it reads labels, since what is shown
 * depends on that number. Objects are found by path and buttons pressed through their component,
 * so renaming an object in the scene breaks these tests. The last test loads no scene and builds a
 * small hierarchy by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SoundManager.hpp"
#include "game/missions/ParkTargets.hpp"

namespace gb {
namespace {

class GamePlaySceneTest : public ::testing::Test {
protected:
    // GamePlayScript keeps its instance and its started flag in statics, so they are reset on both
    // sides of a test to keep one run from leaking into the next.
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
    }
    void TearDown() override { StaticState::ResetAll(); }

    // False covers a missing object, an object without a Button and a press the button refuses, so
    // callers assert on the result before checking effects.
    static bool Press(Engine& engine, const char* path) {
        GameObject* o = engine.Find(path);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        return b && b->Press();
    }
    static void Run(Engine& engine, float seconds) {
        // Adding 0.5 rounds to the nearest frame count before the cast truncates: 1.5 s gives 75
        // frames even if the float division lands just below 75.
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) engine.Frame(0.02f);
    }
};

TEST_F(GamePlaySceneTest, LevelThreeLoadsWithEveryHubElementWiredAndStartsFromTheStartButton) {
    PlayerPrefs::SetInt("C_Level", 3);
    Engine engine;
    ASSERT_FALSE(engine.LoadSceneNow("GamePlay").has_value());
    engine.Frame(0.02f);

    GamePlayScript* hub = GamePlayScript::instance.Get();
    ASSERT_NE(hub, nullptr);
    // The terrain handed to the crane tool comes with the levels that have one.
    for (const FieldInfo* field : hub->Type().AllFields()) {
        // Walks the hub's reflected fields, so a reference field added later is checked without
        // touching this test. A reference that writes out as null was left unset in the scene.
        if (field->typeName != "reference" || field->name == "_SandTerrain") continue;
        EXPECT_FALSE(field->write(*hub).is_null()) << field->name << " is not set in the scene";
    }
    EXPECT_EQ(hub->LevelTime.size(), 26u);
    EXPECT_EQ(hub->levelText->GetText(), "Level 3");
    EXPECT_NE(engine.Find("/Level03"), nullptr);
    EXPECT_NE(SoundManager::Instance(), nullptr);
    EXPECT_EQ(engine.Find("/Canvas/ObjectivePanel/ObjectiveText")->GetComponent<Text>()->GetText(),
              "Drive the transport truck to the construction site");
    EXPECT_FALSE(hub->Controls->IsActiveSelf());

    Run(engine, 4.0f);  // the prompt has been typed
    ASSERT_TRUE(Press(engine, "/Canvas/ObjectivePanel/GotIt"));
    EXPECT_FALSE(engine.Find("/Canvas/ObjectivePanel")->IsActiveSelf());
    ASSERT_TRUE(Press(engine, "/Canvas/HUD/StartButton"));
    EXPECT_TRUE(GamePlayScript::GameStart);
    EXPECT_TRUE(hub->Controls->IsActiveSelf());
    EXPECT_FALSE(engine.Find("/Canvas/HUD/StartButton")->IsActiveSelf());
    Run(engine, 1.5f);
    // A level time of 180 less 1.5 s leaves 178.5, whose seconds are cut to 58.
    EXPECT_EQ(hub->TimeText->GetText(), "2 : 58");

    ASSERT_TRUE(Press(engine, "/Canvas/PauseButton"));
    EXPECT_TRUE(hub->PauseDialouge->IsActiveSelf());
    ASSERT_TRUE(Press(engine, "/Canvas/PauseDialouge/Panel/Scheme2"));
    EXPECT_EQ(PlayerPrefs::GetInt("Controls"), 2);
    EXPECT_TRUE(engine.Find("/Canvas/PauseDialouge/Panel/Scheme2/Box/Tick")->IsActiveSelf());
    EXPECT_FALSE(engine.Find("/Canvas/PauseDialouge/Panel/Scheme0/Box/Tick")->IsActiveSelf());
    ASSERT_TRUE(Press(engine, "/Canvas/PauseDialouge/Panel/ResumeButton"));
    EXPECT_FALSE(hub->PauseDialouge->IsActiveSelf());
    EXPECT_TRUE(engine.Find("/Canvas/PauseButton")->IsActiveSelf());
}

TEST_F(GamePlaySceneTest, TheParkBarShowsOnlyInLevelsWithSomethingToParkOnAndTheSiteBarReadsWhatTheLevelCounts) {
    // 3: a park marker; 5: the dump truck parks at each sand spot; 21: neither. The site bar
    // reads what the level counts.
    struct Case {
        int level;
        bool shown;
        const char* site;
    };
    for (const auto& [level, shown, site] :
         {Case{3, true, "WORK 0 %"}, Case{5, true, "SPOTS 0 / 6"}, Case{21, false, "WELLS 0 / 8  0 %"}}) {
        SCOPED_TRACE(level);
        // The fixture resets statics once per test, so the loop has to do it for each level.
        StaticState::ResetAll();
        PlayerPrefs::SetInt("C_Level", level);
        Engine engine;
        ASSERT_FALSE(engine.LoadSceneNow("GamePlay").has_value());
        engine.Frame(0.02f);
        EXPECT_EQ(engine.Find("/Canvas/HUD/ParkBar")->IsActiveSelf(), shown);
        if (shown) {
            EXPECT_EQ(engine.Find("/Canvas/HUD/ParkBar/Caption")->GetComponent<Text>()->GetText(), "PARK 0 %");
        }
        // The bar's text is read after one more frame, which gives the newly shown bar a chance to
        // fill it in.
        engine.Find("/Canvas/HUD/StoneFillerBg")->SetActive(true);  // as the level's mission shows it
        engine.Frame(0.02f);
        EXPECT_EQ(engine.Find("/Canvas/HUD/StoneFillerBg/PercentText")->GetComponent<Text>()->GetText(), site);
    }
}

TEST_F(GamePlaySceneTest, TheObjectiveCounterNamesWhatTheLevelCounts) {
    struct Case {
        int level;
        const char* caption;
    };
    // Levels 2 and 11 have a caption of their own; level 3 shows the general word.
    for (const Case c : {Case{2, "MODULES"}, Case{11, "PIPES"}, Case{3, "ITEMS"}}) {
        SCOPED_TRACE(c.level);
        StaticState::ResetAll();
        PlayerPrefs::SetInt("C_Level", c.level);
        Engine engine;
        ASSERT_FALSE(engine.LoadSceneNow("GamePlay").has_value());
        engine.Frame(0.02f);
        EXPECT_EQ(engine.Find("/Canvas/HUD/CountObjectPanel/Caption")->GetComponent<Text>()->GetText(), c.caption);
    }
}

TEST_F(GamePlaySceneTest, AParkTargetCountsWhenHiddenAndBelowTheSite) {
    Engine engine;
    GameObject& site = engine.CreateObject("Site");
    GameObject& area = engine.CreateObject("Area");
    // The marker sits two levels below the site, so a search of direct children alone would miss
    // it.
    area.GetTransform().SetParent(&site.GetTransform());
    GameObject& marker = engine.CreateObject("Marker");
    marker.GetTransform().SetParent(&area.GetTransform());
    EXPECT_FALSE(HasParkTarget(site));
    marker.tag = "drop";  // demolition blocks carry it too: not a parking spot by itself
    EXPECT_FALSE(HasParkTarget(site));
    marker.tag = "park";
    marker.SetActive(false);  // revealed later in the level
    EXPECT_TRUE(HasParkTarget(site));
}

}  // namespace
}  // namespace gb
