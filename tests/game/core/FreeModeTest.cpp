/*
 * Runs the shipped free mode scene, with a level for comparison, and checks how zones, machines,
 * menu, banner and pause behave there. A test calls Load, which sets hub, then acts through the
 * hub, FreeModeScript or key presses, and lets RunFor carry the effects through in fixed steps.
 * Much of the state, such as the script instances, the time scale, the game flags and the stored
 * values, is static, so the fixture resets it around each test. Choosing a machine or finishing a
 * zone takes effect over the following frames, so tests run some before they look at the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Layers.hpp"
#include "engine/media/BlockText.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "game/missions/FreeZone.hpp"
#include "game/missions/ParkTargets.hpp"
#include "game/missions/RadarScript.hpp"
#include "game/missions/waterScript.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/FreeModeScript.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/HudBar.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {
namespace {

// At this step 50 frames make a second, so times below a few hundredths of a second cannot be told
// apart.
constexpr float kStep = 0.02f;

/// The shipped scenes: the free mode, and a level for the contrast.
class FreeModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
        engine = std::make_unique<Engine>();
    }
    // The engine goes first, so that whatever its objects still write to static state while they
    // are destroyed is cleared by the reset after it.
    void TearDown() override {
        engine.reset();
        StaticState::ResetAll();
    }
    void Load(const char* scene) {
        ASSERT_FALSE(engine->LoadSceneNow(scene).has_value());
        engine->Frame(kStep);
        // The hub belongs to the loaded scene. A test that loads twice gets a new pointer here and
        // must not keep the old one.
        hub = GamePlayScript::instance.Get();
        ASSERT_NE(hub, nullptr);
    }
    void RunFor(float seconds) {
        // The added half rounds to the nearest frame: 0.1 s gives 5 frames even if the division
        // yields slightly less than 5.
        for (int i = 0, n = int(seconds / kStep + 0.5f); i < n; ++i) engine->Frame(kStep);
    }
    /// Paths of every object below `root`, relative to it.
    std::set<std::string> Tree(const char* root) const {
        std::set<std::string> paths;
        const GameObject* top = engine->Find(root);
        // A missing root gives an empty set, and the size check in the canvas test keeps two empty
        // sets from passing as equal.
        if (!top) return paths;
        const std::string prefix = top->Path();
        for (GameObject* o : engine->AllObjects()) {
            // The slash after the prefix keeps out the root itself and any object whose name
            // merely begins like it, such as "/Canvas2" beside "/Canvas". Objects that share a
            // path count once, as the result is a set.
            if (o->Path().starts_with(prefix + "/")) paths.insert(o->Path().substr(prefix.size()));
        }
        return paths;
    }
    // A reference that is not set counts as not shown, the same as an object that is off or under
    // a parent that is off.
    static bool Shown(const Ref<GameObject>& o) { return o && o->IsActiveInHierarchy(); }

    std::unique_ptr<Engine> engine;
    GamePlayScript* hub = nullptr;
};

TEST_F(FreeModeTest, TheHubCanvasOfALevelIsTheFreeModesToo) {
    Load("GamePlay");
    const std::set<std::string> level = Tree("/Canvas");
    ASSERT_GT(level.size(), 100u);
    Load("FreeMode");
    // Beside the machine menu's entries, which the free mode lists from its zones.
    std::set<std::string> free = Tree("/Canvas");
    // The entries go from the free mode's side only; one found in the level would make the
    // comparison fail.
    std::erase_if(free, [](const std::string& p) { return p.starts_with("/MachineMenu/Panel/List/"); });
    EXPECT_EQ(free, level);
}

TEST_F(FreeModeTest, EveryZoneHasASignThatReadsItsTitleAndAMarkOnTheRadar) {
    Load("FreeMode");
    const auto zones = engine->FindObjectsOfType<FreeZone>();
    ASSERT_GE(zones.size(), 10u);
    const int radar = Layers::NameToLayer("Radar");
    for (const FreeZone* zone : zones) {
        SCOPED_TRACE(zone->GetGameObject().name);
        EXPECT_FALSE(zone->title.empty());
        const Transform* text = zone->GetTransform().Find("Sign/Text");
        const BlockText* letters = text ? text->GetGameObject().GetComponent<BlockText>() : nullptr;
        ASSERT_NE(letters, nullptr);
        std::string upper = zone->title;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold for bytes above 127.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(letters->text, upper);
        // More boxes than characters means that shapes were really built for the sign, not just
        // that the text was set.
        EXPECT_GT(letters->BoxCount(), zone->title.size());
        const Transform* mark = zone->GetTransform().Find("Sign/RadarMark");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->GetGameObject().layer, radar);
    }
}

TEST_F(FreeModeTest, NoClockNothingFailsAndAFinishedZoneShowsItsBannerThenStartsOver) {
    // The cash is set before the scene loads, so the check at the end can tell that two finished
    // zones paid nothing.
    DatabaseManager::SetCash(700);
    Load("FreeMode");
    FreeModeScript* free = FreeModeScript::instance.Get();
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(GamePlayScript::GameStart);
    EXPECT_FALSE(Shown(hub->TimeUpDialouge));

    // A mission fails, and longer than the shortest level goes by: nothing ends.
    hub->ShowGameOver();
    // That is 10000 frames, enough for a delayed failure or a running clock to show itself.
    RunFor(200.0f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    EXPECT_FALSE(Shown(hub->failedImg));
    EXPECT_FALSE(Shown(hub->FailDialog));

    // A zone is finished through the counter, with the bars part filled.
    hub->TotalCount = 2;
    hub->HealtBarFun(0.4f);
    hub->CheckCount();
    hub->CheckCount();
    EXPECT_TRUE(free->BannerShown());
    EXPECT_TRUE(Shown(free->banner));
    EXPECT_FALSE(GamePlayScript::GameComplete);
    // The banner is already up, so this report must not raise the number of completed zones to 2.
    hub->ShowGameComplete();  // a second report of the same finish
    EXPECT_EQ(free->ZonesCompleted(), 1);
    // The two waits bracket the banner's end: still shown 0.1 s before it, gone 0.1 s after it.
    RunFor(free->bannerSeconds - 0.1f);
    EXPECT_TRUE(Shown(free->banner));
    RunFor(0.2f);
    EXPECT_FALSE(Shown(free->banner));
    EXPECT_FALSE(Shown(hub->CompleteDialog));
    EXPECT_EQ(hub->count, 0);
    EXPECT_EQ(hub->healthbar->GetFillAmount(), 0.0f);

    // The zone can be finished again; nothing stored changes.
    hub->CheckCount();
    // Two calls are enough again only because the count went back to 0 when the banner closed.
    hub->CheckCount();
    EXPECT_EQ(free->ZonesCompleted(), 2);
    RunFor(3.0f);
    EXPECT_EQ(DatabaseManager::GetCash(), 700);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::kCurrentLevel), 0);
}

/// Whether every behaviour of a machine runs (driven) or none does (parked).
int RunningBehaviours(GameObject& machine) {
    int n = 0;
    machine.ForEachInTree([&](GameObject& o) {
        // The cast leaves out components that are not behaviours, and each enabled one adds 1.
        // This reads the component's own switch, so a behaviour on a hidden object still counts if
        // it is enabled.
        for (const auto& c : o.Components()) n += dynamic_cast<Behaviour*>(c.get()) && c->IsEnabled();
    });
    return n;
}

TEST_F(FreeModeTest, TheMachineMenuSwitchesTheDrivenMachineAndCameraControlsAndRadarFollow) {
    Load("FreeMode");
    RunFor(0.1f);
    FreeModeScript* free = FreeModeScript::instance.Get();
    ASSERT_GE(free->MachineCount(), 2);
    EXPECT_EQ(free->CurrentMachine(), 0);
    EXPECT_TRUE(Shown(free->menuButton));
    // The key is held for one frame and up for the next. Without the frame with the key up, two
    // taps of Down in a row could be taken for one long press.
    const auto tap = [&](Key key) {
        Input::SetKey(key, true);
        engine->Frame(kStep);
        Input::SetKey(key, false);
        engine->Frame(kStep);
    };
    // Tab (the input map's MACHINES key) opens and closes the menu; inside it the arrows (a
    // pad's d-pad) move along the entries and Return (A) drives the one reached.
    for (bool open : {true, false}) {
        tap(Key::Tab);
        EXPECT_EQ(Shown(free->menu), open);
    }
    tap(Key::Tab);
    // From machine 0, two steps down and one up go 1, 2, 1, so Return should pick machine 1.
    // Having both directions in the sequence shows that Up works too.
    tap(Key::Down);
    tap(Key::Down);
    tap(Key::Up);
    tap(Key::Return);
    RunFor(0.1f);
    EXPECT_FALSE(Shown(free->menu));
    EXPECT_EQ(free->CurrentMachine(), 1);
    auto* camera = hub->CarCam->GetComponent<DrivingCamera>();
    // Machine 1 is already driven when the loop starts, so the first round chooses the machine in
    // use and the second makes a real switch back to 0.
    for (int pick : {1, 0}) {
        SCOPED_TRACE(pick);
        // The menu opens over still time and lists one entry per machine.
        free->ToggleMenu();
        EXPECT_TRUE(Shown(free->menu));
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        EXPECT_EQ(free->menuList->GetTransform().ChildCount(), static_cast<size_t>(free->MachineCount()));
        free->ChooseMachine(pick);
        EXPECT_FALSE(Shown(free->menu));
        // Time must run again as soon as the choice is made, before any frame has passed.
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        RunFor(0.1f);
        ASSERT_EQ(free->CurrentMachine(), pick);
        GameObject* driven = free->Machine(pick);
        // Only machines 0 and 1 take part, so one minus the pick is the other one.
        GameObject* parked = free->Machine(1 - pick);
        EXPECT_GT(RunningBehaviours(*driven), 0);
        EXPECT_EQ(RunningBehaviours(*parked), 0);
        // A parked machine's bodies are held still; the driven one moves.
        for (const Rigidbody* b : parked->GetComponentsInChildren<Rigidbody>(true)) EXPECT_TRUE(b->isKinematic);
        // A machine need not have a body on its top object, and without one there is nothing to
        // check here.
        if (const auto* body = driven->GetComponent<Rigidbody>()) {
            EXPECT_FALSE(body->isKinematic);
        }
        const GameObject* followed = camera->target.Get();
        ASSERT_NE(followed, nullptr);
        // The camera may follow a part of the machine, so a child of it is as good as the machine
        // itself. The radar point is expected to be below it.
        EXPECT_TRUE(followed == driven || followed->GetTransform().IsChildOf(driven->GetTransform()));
        const GameObject* radarPoint = RadarScript::helpPoint.Get();
        ASSERT_NE(radarPoint, nullptr);
        EXPECT_TRUE(radarPoint->GetTransform().IsChildOf(driven->GetTransform()));
        // The driven machine's control groups are shown, and only those of its zone.
        const FreeZone* zone = free->Zone(pick);
        for (const std::string& group : zone->controls) {
            EXPECT_TRUE(hub->Controls->GetTransform().Find(group)->GetGameObject().IsActiveSelf()) << group;
        }
        for (const std::string& group : free->Zone(1 - pick)->controls) {
            // A group that both zones list must stay on although the other machine is parked; one
            // that only the parked machine's zone lists must be off.
            const bool shared = std::find(zone->controls.begin(), zone->controls.end(), group) != zone->controls.end();
            EXPECT_EQ(hub->Controls->GetTransform().Find(group)->GetGameObject().IsActiveSelf(), shared) << group;
        }
    }
}

TEST_F(FreeModeTest, TheParkBarShowsOnlyWhileTheDrivenZoneHasAParkingTarget) {
    Load("FreeMode");
    RunFor(0.1f);
    FreeModeScript* free = FreeModeScript::instance.Get();
    GameObject* bar = engine->Find("/Canvas/HUD/ParkBar");
    ASSERT_NE(bar, nullptr);
    // Collects which of the two outcomes the zones gave. A size of 2 at the end means both came
    // up, so the test cannot pass on zones of one kind only.
    std::set<bool> seen;
    for (int pick = 0; pick < free->MachineCount(); ++pick) {
        free->ChooseMachine(pick);
        RunFor(0.1f);
        const FreeZone* zone = free->Zone(free->CurrentMachine());
        ASSERT_NE(zone, nullptr);
        // The expected state comes from the zone itself and not from a list of names, so zones can
        // be added without touching this test.
        const bool expected = HasParkTarget(zone->GetGameObject());
        EXPECT_EQ(bar->IsActiveSelf(), expected) << zone->GetGameObject().name;
        seen.insert(expected);
    }
    // The shipped zones have both kinds, so both paths are taken.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FreeModeTest, TheSiteBarNamesWhatTheDrivenZoneCounts) {
    Load("FreeMode");
    RunFor(0.1f);
    FreeModeScript* free = FreeModeScript::instance.Get();
    const GameObject* root = engine->Find("/Canvas/HUD/StoneFillerBg");
    const HudBar* bar = root ? root->GetComponent<HudBar>() : nullptr;
    ASSERT_NE(bar, nullptr);
    const std::string hubCaption = "WORK";  // the hub's own, for zones that name none
    int named = 0;
    // Twice round, so that a zone after a named one and the first zone after the last are seen.
    for (int pick = 0; pick < 2 * free->MachineCount(); ++pick) {
        // The remainder takes the picks back to 0 after the last machine. A caption left over from
        // the zone before would show up where a zone without its own follows one that has it.
        free->ChooseMachine(pick % free->MachineCount());
        RunFor(0.1f);
        const FreeZone* zone = free->Zone(free->CurrentMachine());
        ASSERT_NE(zone, nullptr);
        SCOPED_TRACE(zone->GetGameObject().name);
        EXPECT_EQ(bar->caption, zone->barCaption.empty() ? hubCaption : zone->barCaption);
        if (!zone->barCaption.empty()) ++named;
        // Where the zone's work shows the bar, its text starts with that name.
        if (root->IsActiveInHierarchy()) {
            // The label is read only while the bar is visible; for the other zones the caption
            // field is checked alone.
            const GameObject* label = engine->Find("/Canvas/HUD/StoneFillerBg/PercentText");
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->GetComponent<Text>()->GetText().starts_with(bar->caption));
        }
    }
    // Makes sure that at least one zone has a caption of its own, so the loop did not just compare
    // the hub's default with itself.
    EXPECT_GT(named, 0);
}

TEST_F(FreeModeTest, AFallIntoWaterPutsTheMachineBackAtItsZoneStartAndTheWaterStaysLive) {
    Load("FreeMode");
    RunFor(0.2f);
    FreeModeScript* free = FreeModeScript::instance.Get();
    GameObject* machine = free->Machine(free->CurrentMachine());
    ASSERT_NE(machine, nullptr);
    // Read before the machine is moved; both falls are measured against this place.
    const Vec3 start = machine->GetTransform().Position();
    machine->tag = "Player";
    auto* body = machine->GetComponent<Collider>();
    ASSERT_NE(body, nullptr);

    GameObject& water = engine->CreateObject("Water");
    water.AddComponent<BoxCollider>()->isTrigger = true;
    auto* hazard = water.AddComponent<waterScript>();
    RunFor(0.1f);
    // The second fall is the proof that the water still works after the first.
    for (int fall = 0; fall < 2; ++fall) {
        SCOPED_TRACE(fall);
        machine->GetTransform().SetPosition(start + Vec3(12.0f, -1.0f, 5.0f));
        // The handler is called directly, so the outcome does not hang on the physics finding an
        // overlap. The checks that follow come before any frame, which means the machine must be
        // put back within the call.
        hazard->OnTriggerEnter(*body);
        EXPECT_FALSE(GamePlayScript::InWater);
        EXPECT_FALSE(GamePlayScript::GameComplete);
        // The machine was moved about 13 units away, so being within 0.3 of the start cannot be by
        // chance.
        EXPECT_LT(glm::distance(machine->GetTransform().Position(), start), 0.3f);  // where it was parked
        EXPECT_TRUE(water.GetComponent<BoxCollider>()->IsEnabled());
        // Gives a failure that comes with a delay time to appear before the panels are checked.
        RunFor(4.0f);
        EXPECT_FALSE(Shown(hub->failedImg));
        EXPECT_FALSE(Shown(hub->FailDialog));
    }
}

TEST_F(FreeModeTest, AFinishedZoneIsBuiltAgainFromItsTemplateAndItsMachineDrivenAgain) {
    Load("FreeMode");
    RunFor(0.2f);
    FreeModeScript* free = FreeModeScript::instance.Get();
    const int driven = free->CurrentMachine();
    // Kept only to compare addresses later. Once the zone has been built again this pointer must
    // not be followed.
    GameObject* before = free->Machine(driven);
    const std::string zonePath = free->Zone(driven)->GetGameObject().Path();
    before->GetTransform().SetPosition(before->GetTransform().Position() + Vec3(3.0f, 0.0f, 0.0f));
    hub->ShowGameComplete();
    RunFor(free->bannerSeconds + 0.2f);
    ASSERT_EQ(free->CurrentMachine(), driven);
    GameObject* after = free->Machine(driven);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(free->Zone(driven)->GetGameObject().Path(), zonePath);
    // The path must lead to the new zone: had the old one stayed under the same name, the lookup
    // could return that instead.
    EXPECT_EQ(engine->Find(zonePath), &free->Zone(driven)->GetGameObject());
    EXPECT_GT(RunningBehaviours(*after), 0);
    // Once: the zone is not built again and again.
    RunFor(1.0f);
    // The same address a second later means that no further rebuild took place.
    EXPECT_EQ(free->Machine(driven), after);
}

TEST_F(FreeModeTest, AMachineChosenWhileTheBannerStandsIsNotBuiltAgainWhenTheBannerWouldEnd) {
    Load("FreeMode");
    RunFor(0.2f);
    FreeModeScript* free = FreeModeScript::instance.Get();
    ASSERT_GE(free->MachineCount(), 2);
    // Takes whichever of the first two machines is not being driven.
    const int other = free->CurrentMachine() == 0 ? 1 : 0;
    hub->ShowGameComplete();
    RunFor(0.5f);
    free->ChooseMachine(other);
    RunFor(0.2f);
    EXPECT_FALSE(Shown(free->banner));
    // Taken after the switch has settled, so a later change of address can only come from another
    // rebuild.
    GameObject* chosen = free->Machine(other);
    // Waits past the moment at which the banner would have ended had no machine been chosen.
    RunFor(free->bannerSeconds + 0.2f);
    EXPECT_EQ(free->CurrentMachine(), other);
    EXPECT_EQ(free->Machine(other), chosen);  // the zone in play keeps going
}

TEST_F(FreeModeTest, PauseStopsTimeAndItsHomeButtonGoesBackToLevelSelection) {
    Load("FreeMode");
    // An assert in this lambda leaves only the lambda, so a missing button is reported with its
    // path and the test goes on. The frame at the end lets the press take effect before the next
    // check.
    const auto press = [&](const char* path) {
        GameObject* o = engine->Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->GetComponent<Button>()->Press()) << path;
        engine->Frame(kStep);
    };
    press("/Canvas/PauseButton");
    EXPECT_TRUE(Shown(hub->PauseDialouge));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    press("/Canvas/PauseDialouge/Panel/ResumeButton");
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // Resume closed the dialog, so it has to be opened again before its home button can be
    // pressed.
    press("/Canvas/PauseButton");
    press("/Canvas/PauseDialouge/Panel/HomeButton");
    // Pause had set the time scale to 0, so the way back to level selection must not be held up by
    // stopped game time.
    RunFor(2.2f);
    EXPECT_EQ(engine->ActiveScene().Name(), "LevelSelection");

    // BACK goes there too, also from behind the machine menu (which stills time).
    Load("FreeMode");
    RunFor(0.1f);
    FreeModeScript::instance->ToggleMenu();
    press("/FreeCanvas/BackButton");
    RunFor(2.2f);
    EXPECT_EQ(engine->ActiveScene().Name(), "LevelSelection");
}

TEST_F(FreeModeTest, ALevelStillFailsWhenItsClockRunsOut) {
    PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, 3);
    Load("GamePlay");
    // The free mode's script must be absent in a level, even with static state shared between
    // scenes.
    EXPECT_EQ(FreeModeScript::instance.Get(), nullptr);
    hub->GameStartFun();
    // The clock is set after the start, so that starting the level cannot overwrite it. 0.1 s is 5
    // frames, and the 25 that follow leave room for the failure to show.
    GamePlayScript::currentTime = 0.1f;
    RunFor(0.5f);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_TRUE(Shown(hub->failedImg));
}

}  // namespace
}  // namespace gb
