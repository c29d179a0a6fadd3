/*
 * Drives the level prompts and small panels through a running engine: objective texts, typed
 * hints, object and vehicle sequences, offers, ticks and the map canvas. The tests build scene
 * objects by hand, set the components' public references, then step frames or call a method and
 * read back visibility and label text. Components that act on activation sit on an inactive object
 * until their references are set. Progress comes from PlayerPrefs, so the stored values have to be
 * in place before the component under test reads them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <limits>

#include "engine/media/Camera.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/ActiveEnv.hpp"
#include "game/core/CanvasCameraHandling.hpp"
#include "game/core/ConversationalPanel.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/HideScript.hpp"
#include "game/core/LevelsHandlerScript.hpp"
#include "game/core/LevelObjective.hpp"
#include "game/core/ObjectivePanelScript.hpp"
#include "game/core/ObjectsManager.hpp"
#include "game/core/PausedScript.hpp"
#include "game/core/PlayText.hpp"
#include "game/core/TimeUpScript.hpp"
#include "game/core/Tutorial.hpp"
#include "game/core/VehicleManagerScript.hpp"
#include "game/core/HubFixture.hpp"

namespace gb {
namespace {

class LevelPromptsTest : public test::HubFixture {
protected:
    // Makes n objects named prefix0, prefix1 and so on, all inactive, so that one seen showing
    // later was switched on by the code under test.
    std::vector<Ref<GameObject>> HiddenObjects(const std::string& prefix, int n) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < n; ++i) {
            GameObject& o = engine->CreateObject(prefix + std::to_string(i));
            o.SetActive(false);
            out.push_back(&o);
        }
        return out;
    }
    // Gives one flag per object in list order, so a single comparison covers both the objects that
    // should show and those that should not.
    static std::vector<bool> ShownList(const std::vector<Ref<GameObject>>& list) {
        std::vector<bool> out;
        for (const auto& o : list) out.push_back(Shown(o));
        return out;
    }
};

TEST_F(LevelPromptsTest, ObjectiveTextsAreTwentySixTrimmedSentencesAndRepeatLevelsShareTheirText) {
    std::vector<std::string> texts;
    // Level n lands at index n - 1, so texts[23] below is level 24.
    for (int level = 1; level <= 26; ++level) texts.push_back(LevelObjective::Read(Engine::DefaultContent(), level));
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        // The assertion has to stop the test here, because front() and back() on an empty string
        // are undefined.
        ASSERT_FALSE(t.empty());
        // The cast matters because isupper is undefined for a negative char other than EOF.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(t.front())));
        EXPECT_NE(t.back(), ' ');
        EXPECT_EQ(t.find("  "), std::string::npos);
    }
    // Levels 24 to 26 repeat 14, 17 and 18 on new sites.
    EXPECT_EQ(texts[23], texts[13]);
    EXPECT_EQ(texts[24], texts[16]);
    EXPECT_EQ(texts[25], texts[17]);
}

TEST_F(LevelPromptsTest, StoredLevelFourLoadsItsTemplateAndShowsItsObjective) {
    for (int i = 1; i <= 5; ++i) {
        // Each template carries its own number in both objective and root name, so a wrong pick
        // shows up as another digit. The root is written inactive, which lets the later check
        // prove that loading switches it on.
        content.Write("levels/Level0" + std::to_string(i) + ".json",
                      R"({"objective": "Objective )" + std::to_string(i) + R"(", "root": {"name": "Site)" + std::to_string(i) +
                          R"(", "active": false, "position": [1, 2, 3]}})");
    }
    PlayerPrefs::SetInt("C_Level", 4);
    GameObject& loaderObject = engine->CreateObject("Levels");
    // The object stays inactive while the list is filled; otherwise the loader could start with an
    // empty Levels.
    loaderObject.SetActive(false);
    auto* loader = loaderObject.AddComponent<LevelsHandlerScript>();
    for (int i = 1; i <= 5; ++i) loader->Levels.push_back({"Level0" + std::to_string(i)});
    GameObject& panel = engine->CreateObject("Objective");
    auto* objective = panel.AddComponent<ObjectivePanelScript>();
    objective->objectiveDial = &engine->CreateObject("Dial");
    objective->objectiveDial->SetActive(false);
    objective->ObjectiveText = engine->CreateObject("Text").AddComponent<Text>();
    loaderObject.SetActive(true);  // created now
    engine->Frame(0.02f);

    // Stored level 4 selects the fourth entry, Levels[3]. This must stop the test on null, since
    // the next lines dereference the result.
    ASSERT_NE(loader->LoadedLevel(), nullptr);
    EXPECT_EQ(loader->LoadedLevel()->name, "Site4");
    EXPECT_TRUE(loader->LoadedLevel()->IsActiveSelf());
    EXPECT_EQ(loader->LoadedLevel()->GetTransform().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(ObjectivePanelScript::instance.Get(), objective);
    EXPECT_TRUE(Shown(objective->objectiveDial));
    EXPECT_EQ(Label(objective->ObjectiveText), "Objective 4");

    // Clearing the label first makes sure the second check cannot pass on text left from the
    // first. The argument 7 does not choose the text: the stored level's objective comes back.
    objective->ObjectiveText->SetText("");
    objective->ShowObjectiveTextSecond(7);
    EXPECT_EQ(Label(objective->ObjectiveText), "Objective 4");
}

TEST_F(LevelPromptsTest, LevelOutsideTheListsLoadsNothingAndLeavesTheObjectiveAlone) {
    // The lowest integer is what a damaged store may hold; one less would overflow.
    for (const int level : {27, 0, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(level);
        // Each level needs a fresh engine and store. The first TearDown ends the framework's own
        // SetUp, and the last SetUp is ended by the framework's TearDown, so the calls stay
        // paired.
        TearDown();
        SetUp();
        content.Write("levels/L1.json", R"({"root": {"name": "Site1"}})");
        PlayerPrefs::SetInt("C_Level", level);
        GameObject& loaderObject = engine->CreateObject("Levels");
        loaderObject.SetActive(false);
        auto* loader = loaderObject.AddComponent<LevelsHandlerScript>();
        loader->Levels = {{"L1"}};
        loaderObject.SetActive(true);
        auto* objective = engine->CreateObject("Objective").AddComponent<ObjectivePanelScript>();
        objective->ObjectiveText = engine->CreateObject("Text").AddComponent<Text>();
        // A marker text tells an untouched label apart from one that was overwritten with an empty
        // objective.
        objective->ObjectiveText->SetText("kept");
        engine->Frame(0.02f);
        EXPECT_EQ(loader->LoadedLevel(), nullptr);
        // The one template that exists must not be used as a fallback for a level outside the
        // list.
        EXPECT_EQ(engine->Find("/Site1"), nullptr);
        EXPECT_EQ(Label(objective->ObjectiveText), "kept");
        objective->ShowObjectiveTextSecond(0);
        EXPECT_EQ(Label(objective->ObjectiveText), "kept");
    }
}

TEST_F(LevelPromptsTest, PromptIsTypedAtOneLetterPerTwentiethSecondThenShowsItsButton) {
    auto* prompt = engine->CreateObject("Prompt").AddComponent<PlayText>();
    prompt->objectiveText = engine->CreateObject("Text").AddComponent<Text>();
    prompt->gotItButton = &engine->CreateObject("GotIt");
    prompt->gotItButton->SetActive(false);
    prompt->_string = "Drive to the site";  // 17 letters: 0.85 s
    // Frames of one letter's wait, so that each wait ends on the next frame.
    RunFor(0.05f, 0.05f);  // the first frame starts the typing
    EXPECT_EQ(Label(prompt->objectiveText), "D");
    // The 0.8 s are 16 frames, one for each letter after the D. The button is still hidden then,
    // because the wait after the last letter has yet to end.
    RunFor(0.8f, 0.05f);
    EXPECT_EQ(Label(prompt->objectiveText), "Drive to the site");
    EXPECT_FALSE(Shown(prompt->gotItButton));
    RunFor(0.05f, 0.05f);
    EXPECT_TRUE(Shown(prompt->gotItButton));
}

TEST_F(LevelPromptsTest, ObjectSequenceRevealsTheNextObjectsAndTheMatchingCountEndsTheLevelOnce) {
    StartHub();
    auto* manager = engine->CreateObject("Objects").AddComponent<ObjectsManager>();
    manager->TotalObjectsCount = 3;
    // The list length matches TotalObjectsCount, and the hub is expected to take its total from
    // the manager during the first frame.
    manager->Objects = HiddenObjects("Crate", 3);
    engine->Frame(0.02f);
    EXPECT_EQ(hub->TotalCount, 3);
    EXPECT_EQ(Label(hub->TotalobjectsCounterText), "/ 3");
    EXPECT_TRUE(Shown(hub->CountObjectPanel));

    for (int item = 1; item <= 3; ++item) {
        SCOPED_TRACE(item);
        // The item is counted before the manager is asked for the next one, so on the third item
        // the count has already reached the total when ShowText runs.
        hub->CheckCount();
        manager->ShowText();
        if (item < 3) {
            // Revealing starts at index 1: item 1 shows Crate1, item 2 adds Crate2, and Crate0 is
            // left hidden throughout.
            EXPECT_EQ(ShownList(manager->Objects), (std::vector<bool>{false, true, item == 2}));
            EXPECT_EQ(Label(hub->objText), "Load another object");
            // Running past two seconds lets the message clear itself before the next item sets it
            // again.
            RunFor(2.1f);
            EXPECT_EQ(Label(hub->objText), "");
        }
    }
    EXPECT_TRUE(GamePlayScript::GameComplete);
    // The third item goes through both CheckCount and ShowText, yet the level may be reported
    // complete just once.
    EXPECT_EQ(Analytics::Recorder().EventsNamed("LevelComplete").size(), 1u);
}

TEST_F(LevelPromptsTest, VehicleSequenceShowsTheParkingSpotThenEndsTheLevelAtTheSecond) {
    StartHub();
    auto* manager = engine->CreateObject("Vehicles").AddComponent<VehicleManagerScript>();
    manager->ParkingPositions = HiddenObjects("Spot", 2);
    // The manager writes into the hub's own label, which is why the message is read from the hub
    // below.
    manager->objText = hub->objText;
    engine->Frame(0.02f);
    EXPECT_EQ(VehicleManagerScript::instance.Get(), manager);

    // Unlike the crates, the spots are revealed from index 0. With two spots the first call shows
    // Spot0, and the second ends the level without showing Spot1.
    manager->ShowText();
    EXPECT_EQ(ShownList(manager->ParkingPositions), (std::vector<bool>{true, false}));
    EXPECT_EQ(Label(hub->objText), "Load another vehicle");
    EXPECT_FALSE(GamePlayScript::GameComplete);
    manager->ShowText();
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(Debug::Lines().back(), "Completed...");
}

TEST_F(LevelPromptsTest, SmallPanelsChooseWhatToShow) {
    // Time-up offers by balance.
    for (const auto& [cash, cashShown] : {std::pair{499, false}, std::pair{500, true}}) {
        // SetCash adds to the balance, so without this reset the second pass would hold 499 + 500
        // = 999 instead of exactly 500.
        StaticState::ResetAll();
        DatabaseManager::SetCash(cash);
        GameObject& panel = engine->CreateObject("TimeUp");
        // The choice between the two buttons is made when the panel becomes active, so both must
        // be assigned before that.
        panel.SetActive(false);
        auto* offers = panel.AddComponent<TimeUpScript>();
        offers->CashBtn = &engine->CreateObject("Cash", &panel.GetTransform());
        offers->VideoBtn = &engine->CreateObject("Video", &panel.GetTransform());
        panel.SetActive(true);
        EXPECT_EQ(Shown(offers->CashBtn), cashShown) << cash;
        EXPECT_EQ(Shown(offers->VideoBtn), !cashShown) << cash;
    }

    // Control-scheme ticks by the stored scheme; other values tick nothing.
    for (const auto& [stored, expect] : {std::pair{2, std::vector<bool>{false, false, true}},
                                         std::pair{3, std::vector<bool>{true, true, true}}}) {
        PlayerPrefs::SetInt("Controls", stored);
        auto* paused = engine->CreateObject("Pause").AddComponent<PausedScript>();
        paused->Ticks = HiddenObjects("Tick", 3);
        // All ticks start visible, so stored value 2 has to hide the first two, while 3 is seen to
        // leave every tick as it was.
        for (auto& t : paused->Ticks) t->SetActive(true);
        engine->Frame(0.02f);
        EXPECT_EQ(ShownList(paused->Ticks), expect) << stored;
    }

    auto* talk = engine->CreateObject("Talk").AddComponent<ConversationalPanel>();
    talk->Dials = HiddenObjects("Dial", 3);
    talk->Dials[0]->SetActive(true);
    // The argument is the panel being left: index 0 is hidden and index 1 shown.
    talk->ActivePanel(0);
    EXPECT_EQ(ShownList(talk->Dials), (std::vector<bool>{false, true, false}));
    talk->ActivePanel(2);  // no panel after the last: all hidden, nothing read past the list
    EXPECT_EQ(ShownList(talk->Dials), (std::vector<bool>{false, false, false}));

    GameObject& env = engine->CreateObject("Env");
    env.SetActive(false);
    engine->CreateObject("EnvSwitch").AddComponent<ActiveEnv>()->env = &env;
    GameObject& hint = engine->CreateObject("Hint");
    hint.AddComponent<HideScript>();
    engine->Frame(0.02f);
    EXPECT_TRUE(env.IsActiveSelf());
    // Together with the frame above this reaches 1.92 s, and the next run reaches 2.12 s, which
    // brackets a hiding delay of about two seconds.
    RunFor(1.9f);
    EXPECT_TRUE(hint.IsActiveSelf());
    RunFor(0.2f);
    EXPECT_FALSE(hint.IsActiveSelf());
}

TEST_F(LevelPromptsTest, TutorialHandShowsForTwoSecondsOnTheFirstEntryOnly) {
    StartHub();
    hub->pendulamCraneHand = &engine->CreateObject("Hand");
    hub->pendulamCraneHand->SetActive(false);
    auto* hint = engine->CreateObject("HintArea").AddComponent<Tutorial>();
    auto* crane = engine->CreateObject("Crane").AddComponent<BoxCollider>();
    // The trigger is called directly, so the test needs no physics step or overlapping shapes.
    hint->OnTriggerEnter(*crane);
    EXPECT_TRUE(Shown(hub->pendulamCraneHand));
    RunFor(2.1f);
    EXPECT_FALSE(Shown(hub->pendulamCraneHand));
    // The hand is already hidden again here, so a second showing would be visible at once.
    hint->OnTriggerEnter(*crane);
    EXPECT_FALSE(Shown(hub->pendulamCraneHand));
}

TEST_F(LevelPromptsTest, CanvasDrawsThroughItsCameraWhileEnabledAndBackAsOverlayOnRequest) {
    GameObject& object = engine->CreateObject("Map");
    object.SetActive(false);
    auto* camera = engine->CreateObject("MapCamera").AddComponent<Camera>();
    // The camera starts disabled so that finding it enabled proves the component did it.
    camera->SetEnabled(false);
    auto* canvas = engine->CreateObject("MapCanvas").AddComponent<Canvas>();
    auto* handling = object.AddComponent<CanvasCameraHandling>();
    handling->camera = camera;
    handling->canvas = canvas;
    // Activation is what connects canvas and camera, so both references are set beforehand.
    object.SetActive(true);
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    // The object itself stays active: the call alone turns the camera off and returns the canvas
    // to overlay.
    handling->DeActivePannel();
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceOverlay);
}

}  // namespace
}  // namespace gb
