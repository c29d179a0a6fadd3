/*
 * Exercises the demolition missions and the scripts around them by building small scenes in code
 * and checking what the hub shows. The fixture gives the hub its widgets, and a template helper
 * builds a breakable structure with tagged pieces. Most checks call UpdateHealth or OnTriggerEnter
 * directly and read back health, counters and the win state, while the coin test moves objects and
 * lets a frame produce the contact. Progress lives partly in static members such as
 * GamePlayScript::GameComplete, so a test that needs a second clean round calls TearDown and SetUp
 * itself. Components are configured first, then given a frame, and only then hit.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/media/Animator.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/media/Outline.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Button.hpp"
#include "engine/services/Haptics.hpp"
#include "engine/services/RecordingHaptics.hpp"
#include "game/core/SoundManager.hpp"
#include "game/machines/HammerAnim.hpp"
#include "game/machines/RotateCutter.hpp"
#include "game/missions/AreaCheck.hpp"
#include "game/missions/AreaScript.hpp"
#include "game/missions/BuildingHealth.hpp"
#include "game/missions/ChangeOutline.hpp"
#include "game/missions/CoinScript.hpp"
#include "game/missions/DestroyTemple.hpp"
#include "game/missions/ItemTriggerPlayer.hpp"
#include "game/missions/MissionFixture.hpp"
#include "game/missions/NeedleScript.hpp"
#include "game/missions/Prop.hpp"
#include "game/missions/StonesDestroy.hpp"
#include "game/missions/StonesScript.hpp"
#include "game/missions/waterScript.hpp"

namespace gb {
namespace {

// Adds to the mission fixture the hub widgets that these scripts switch on and off, plus helpers
// to build a structure, track its pieces and recognise a win.
class DemolitionTest : public test::MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        GameObject& hubObject = hub->GetGameObject();
        hub->healthbar = engine->CreateObject("Health", &hubObject.GetTransform()).AddComponent<Image>();
        hub->healthbar->SetFillAmount(0.0f);
        // Loops over pointers to hub members, giving each its own inactive object. Starting
        // inactive matters: a later IsActiveSelf check then proves that the code under test
        // switched the object on, and failedImg reads as "not failed" until something shows it.
        for (Ref<GameObject> GamePlayScript::*shown : {&GamePlayScript::failedImg, &GamePlayScript::DrillBtn,
                                                       &GamePlayScript::DrillGlow, &GamePlayScript::HealthbarObj}) {
            GameObject& o = engine->CreateObject("Shown", &hubObject.GetTransform());
            o.SetActive(false);
            hub->*shown = &o;
        }
        hub->DrillBtn->AddComponent<Button>();
        hub->DrillBtn->AddComponent<Animator>()->SetEnabled(false);
    }

    /// A structure of `pieces` pieces tagged "drop", each with a dust child and a kinematic body
    /// (or, with `bodies` false, a plain collider that gets its body when it breaks off).
    template <class T>
    T& Structure(int health, int minHealth, int pieces = 4, bool bodies = true) {
        GameObject& s = engine->CreateObject("Structure");
        // The root carries its own trigger box, separate from the boxes on the pieces; the temple
        // test checks that this one is disabled by the collapse.
        s.AddComponent<BoxCollider>()->isTrigger = true;
        s.AddComponent<AudioSource>()->clip = {"crash"};
        for (int i = 0; i < pieces; ++i) {
            GameObject& p = engine->CreateObject("Piece" + std::to_string(i), &s.GetTransform());
            p.tag = "drop";
            // Pieces stand in a row 1.1 apart along x, so the default four sit at 0, 1.1, 2.2 and
            // 3.3.
            p.GetTransform().SetLocalPosition(Vec3(float(i) * 1.1f, 0.5f, 0.0f));
            if (bodies) {
                auto* body = p.AddComponent<Rigidbody>();
                // Kinematic and fully frozen to begin with, so the collapse checks can see both
                // states being lifted.
                body->SetKinematic(true);
                body->SetConstraints(RigidbodyConstraints::FreezeAll);
            }
            p.AddComponent<BoxCollider>();
            engine->CreateObject("Dust", &p.GetTransform()).AddComponent<ParticleSystem>();
        }
        // The script is added once all pieces exist, and its health values are written before the
        // first frame, so that frame already sees the complete structure and its limits.
        auto* t = s.AddComponent<T>();
        t->Health = health;
        t->MinHealth = minHealth;
        engine->Frame(kStep);
        return *t;
    }

    // Holds the direct children as Refs, not raw pointers, because a Ref tests false once its
    // object is destroyed. Take the list before the collapse, while the pieces are still children.
    static std::vector<Ref<GameObject>> Pieces(Behaviour& structure) {
        std::vector<Ref<GameObject>> out;
        for (Transform* c : structure.GetTransform().Children()) out.emplace_back(&c->GetGameObject());
        return out;
    }
    // GameComplete alone is not a win, since falling into water sets it too; the failure image
    // must also be hidden.
    bool Won() const { return GamePlayScript::GameComplete && !hub->failedImg->IsActiveSelf(); }
};

// Each hit takes one health, and the collapse comes when health drops below minHealth, not when it
// reaches it. That makes health - minHealth + 1 hits: 10 and 0 need 11, 3 and 1 need 3, 2 and 2
// need 1.
TEST_F(DemolitionTest, HealthTableStepsTheBarAndCollapsesOnceBelowMinHealth) {
    struct Row {
        int health, minHealth;
        // One over health - minHealth: 1/10 gives 0.1 and 1/2 gives 0.5. With 2 and 2 the
        // difference is zero and the first hit fills the bar.
        float step;        // bar per hit
        int hitsToBreak;   // the hit that collapses
    };
    for (const Row row : {Row{10, 0, 0.1f, 11}, Row{3, 1, 0.5f, 3}, Row{2, 2, 1.0f, 1}}) {
        // Packs both inputs into one number for the failure message: 1000, 301 or 202.
        SCOPED_TRACE(row.health * 100 + row.minHealth);
        // The previous row ended in a win, and GameComplete is static, so the fixture is rebuilt
        // before the next row expects an unfinished level.
        TearDown();
        SetUp();
        hub->healthbar->SetFillAmount(0.0f);
        auto& building = Structure<BuildingHealth>(row.health, row.minHealth);
        for (int hit = 1; hit < row.hitsToBreak; ++hit) {
            building.UpdateHealth(nullptr);
            // The bar may be full while the building still stands: in the first row hit 10 brings
            // it to 1.0 and only hit 11 breaks it. In the last row this loop does not run at all.
            EXPECT_NEAR(hub->healthbar->GetFillAmount(), std::min(1.0f, row.step * float(hit)), 1e-5f);
            EXPECT_FALSE(building.Broken);
        }
        building.UpdateHealth(nullptr);
        EXPECT_TRUE(building.Broken);
        EXPECT_EQ(hub->healthbar->GetFillAmount(), 1.0f);
        EXPECT_TRUE(hub->HealthbarObj->IsActiveSelf());
        // No frame has run since the final hit, so the pieces must lose their tag and be freed
        // within the UpdateHealth call itself.
        for (Transform* piece : building.GetTransform().Children()) {
            EXPECT_EQ(piece->GetGameObject().tag, "Untagged");
            auto* body = piece->GetGameObject().GetComponent<Rigidbody>();
            EXPECT_FALSE(body->IsKinematic());
            EXPECT_EQ(body->constraints, RigidbodyConstraints::None);
        }
        // A late hit changes nothing; the level is won 2 s after the collapse.
        const int health = building.Health;
        building.UpdateHealth(nullptr);
        EXPECT_EQ(building.Health, health);
        RunFor(1.9f);
        EXPECT_FALSE(GamePlayScript::GameComplete);
        RunFor(0.2f);
        EXPECT_TRUE(Won());
    }
}

TEST_F(DemolitionTest, CollapseCameraTakesTheViewAndTheWinWaitsForTheFall) {
    GameObject& carCam = engine->CreateObject("CarCam");
    hub->CarCam = &carCam;
    GameObject& collapseCam = engine->CreateObject("CollapseCam");
    collapseCam.SetActive(false);
    // With health and minimum both 0, a single hit takes health to -1 and brings the building
    // down.
    auto& building = Structure<BuildingHealth>(0, 0);
    building.CollapseCam = &collapseCam;
    // Set after the structure's first frame but before the hit, which is early enough to count.
    // The checks at 3.4 s and 3.6 s bracket this delay.
    building.CompleteDelay = 3.5f;
    building.UpdateHealth(nullptr);
    ASSERT_TRUE(building.Broken);
    EXPECT_TRUE(collapseCam.IsActiveSelf());
    EXPECT_FALSE(carCam.IsActiveSelf());
    RunFor(3.4f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    RunFor(0.2f);
    EXPECT_TRUE(Won());
}

TEST_F(DemolitionTest, CollapsedPiecesAreRemovedWithinTheirDelayRangeTheSameWayEveryRun) {
    // Which frame each piece of a 30-piece temple goes in, from the seeded source.
    auto removalFrames = [&] {
        // Both runs must begin from the same fresh state, otherwise the comparison of the two
        // frame lists would say nothing about the seed.
        TearDown();
        SetUp();
        auto& temple = Structure<DestroyTemple>(0, 0, 30);
        const auto pieces = Pieces(temple);
        temple.UpdateHealth(nullptr);
        // -1 means "still there". A piece that is never removed keeps it and fails the lower bound
        // below.
        std::vector<int> frames(pieces.size(), -1);
        // 200 frames are 4 s, enough to outlast the longest delay of 3.5 s.
        for (int frame = 1; frame <= 200; ++frame) {
            engine->Frame(kStep);
            for (size_t i = 0; i < pieces.size(); ++i) {
                // Records only the first frame in which the Ref has gone empty; the test for a
                // negative value keeps later frames from overwriting it.
                if (frames[i] < 0 && !pieces[i]) frames[i] = frame;
            }
        }
        return frames;
    };
    const std::vector<int> first = removalFrames();
    std::map<int, int> spread;
    for (int f : first) {
        // 2 to 3.5 s at 50 frames per second.
        EXPECT_GE(f, 100);
        // 3.5 s is frame 175; one extra frame is allowed for the removal to show.
        EXPECT_LE(f, 176);
        // Groups the frames into half-second bins: 100 to 124 fall in bin 4, 125 to 149 in bin 5,
        // 150 to 174 in bin 6. A fixed delay would fill a single bin.
        ++spread[f / 25];
    }
    EXPECT_GE(spread.size(), 3u);  // drawn, not one fixed delay
    EXPECT_EQ(removalFrames(), first);
}

TEST_F(DemolitionTest, StoneGroupsCountOnTheHubAndTheSecondCompletesCollapsingOnceEach) {
    // The first hit takes health from 3 to 2, which is not below the minimum of 2, so the group
    // stands; the second takes it to 1 and it falls.
    auto& stones = Structure<StonesDestroy>(3, 2);
    EXPECT_EQ(hub->TotalobjectsCounterText->GetText(), "/ 2");
    EXPECT_TRUE(hub->CountObjectPanel->IsActiveSelf());
    EXPECT_GE(stones.size, stones.MinSize);
    EXPECT_LE(stones.size, stones.MaxSize);
    stones.UpdateHealth(nullptr);
    EXPECT_FALSE(stones.Broken);
    stones.UpdateHealth(nullptr);
    EXPECT_TRUE(stones.Broken);
    EXPECT_EQ(hub->objectsCounter->GetText(), "1");
    // A cut that lands after the fall neither lowers the health nor counts the group again.
    stones.UpdateHealth(nullptr);
    EXPECT_EQ(stones.Health, 1);
    EXPECT_EQ(RotateCutter::StonesCount, 1);
    EXPECT_FALSE(GamePlayScript::GameComplete);

    // Built in the same scene without a reset, so the static count carries on from 1. The win is
    // expected in the same call, with no frame run in between.
    auto& second = Structure<StonesDestroy>(0, 0);
    second.UpdateHealth(nullptr);
    EXPECT_EQ(hub->objectsCounter->GetText(), "2");
    EXPECT_TRUE(Won());
}

TEST_F(DemolitionTest, TheThirdTempleBroughtDownCompletesTheHammerLevel) {
    GameObject& hammerMachine = engine->CreateObject("Hammer");
    auto* hammer = hammerMachine.AddComponent<HammerAnim>();
    hammer->count = engine->CreateObject("Count").AddComponent<Text>();
    engine->Frame(kStep);
    for (int i = 1; i <= 3; ++i) {
        // Checked before each temple, so a win after the first or second one would be caught here.
        EXPECT_FALSE(GamePlayScript::GameComplete);
        auto& temple = Structure<DestroyTemple>(1, 0);
        EXPECT_EQ(hub->TotalobjectsCounterText->GetText(), "/ 3");
        temple.TransparentObj = &engine->CreateObject("Ghost");
        // The player's arrival must hide the see-through object before any hit lands.
        temple.OnTriggerEnter(Tagged("Player"));
        EXPECT_FALSE(temple.TransparentObj->IsActiveSelf());
        temple.UpdateHealth(nullptr);
        temple.UpdateHealth(nullptr);
        // From health 1 the second hit already breaks the temple (1, 0, -1). This third one must
        // not count it again, which the counter text checks by equalling i.
        temple.UpdateHealth(nullptr);
        EXPECT_TRUE(temple.Broken);
        EXPECT_FALSE(temple.GetComponent<BoxCollider>()->IsEnabled());
        EXPECT_EQ(hammer->count->GetText(), std::to_string(i));
    }
    EXPECT_EQ(HammerAnim::DestroyCount, 3);
    EXPECT_TRUE(Won());
}

TEST_F(DemolitionTest, DrillButtonRunsTheNeedleAndItsSoundThenStopsThem) {
    GameObject& sounds = engine->CreateObject("Sounds");
    sounds.AddComponent<AudioSource>();
    auto* manager = sounds.AddComponent<SoundManager>();
    auto* drill = engine->CreateObject("Drill", &sounds.GetTransform()).AddComponent<AudioSource>();
    drill->clip = {"drill"};
    manager->DrillSound = drill;

    GameObject& machine = engine->CreateObject("DrillMachine");
    GameObject& tip = engine->CreateObject("Tip", &machine.GetTransform());
    auto* trigger = tip.AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    auto* anim = machine.AddComponent<Animator>();
    auto* needle = machine.AddComponent<NeedleScript>();
    needle->needleAnim = anim;
    needle->NeedleTrigger = trigger;
    engine->Frame(kStep);
    // SetUp left the button hidden and the box collider was added enabled, so both states here
    // come from the needle's own start.
    EXPECT_TRUE(hub->DrillBtn->IsActiveSelf());
    EXPECT_FALSE(trigger->IsEnabled());
    // Switches the button's animation and glow on by hand, so that the first press has something
    // to turn off.
    hub->DrillBtn->GetComponent<Animator>()->SetEnabled(true);
    hub->DrillGlow->SetActive(true);

    Button* button = hub->DrillBtn->GetComponent<Button>();
    // Each press toggles the needle, and animation, trigger and sound must follow it together. The
    // glow and button animation stay off whichever way the toggle goes.
    for (const bool on : {true, false, true}) {
        ASSERT_TRUE(button->Press());
        EXPECT_EQ(needle->IsActive(), on);
        EXPECT_EQ(anim->IsEnabled(), on);
        EXPECT_EQ(trigger->IsEnabled(), on);
        EXPECT_EQ(drill->IsPlaying(), on);
        EXPECT_FALSE(hub->DrillGlow->IsActiveSelf());
        EXPECT_FALSE(hub->DrillBtn->GetComponent<Animator>()->IsEnabled());
    }
}

TEST_F(DemolitionTest, NeedleBreaksEachPieceOnceAndLeavesOtherDropMarkersAlone) {
    // Built without bodies, so the Rigidbody found on the piece later must have been added when it
    // broke off.
    auto& building = Structure<BuildingHealth>(10, 0, 4, false);
    GameObject& tip = engine->CreateObject("Tip");
    auto* needle = tip.AddComponent<ItemTriggerPlayer>();
    GameObject& dust = engine->CreateObject("DustTemplate");
    // The template is inactive, yet the effect reported by LastEffect must be active, so the
    // needle has to switch it on.
    dust.SetActive(false);
    needle->DestroyParti = &dust;
    engine->Frame(kStep);

    Ref<GameObject> piece = &building.GetTransform().GetChild(0)->GetGameObject();
    Collider& pieceBox = *piece->GetComponent<BoxCollider>();
    needle->OnTriggerEnter(pieceBox);
    needle->OnTriggerEnter(pieceBox);  // the same piece again, in the same step
    EXPECT_EQ(building.Health, 9);
    EXPECT_NEAR(hub->healthbar->GetFillAmount(), 0.1f, 1e-6f);
    // Compares the whole list, so the second contact with the same piece must not add another
    // pulse.
    EXPECT_EQ(Haptics::Recorder().pulses, std::vector<HapticImpact>{HapticImpact::Medium});
    EXPECT_EQ(piece->tag, "Untagged");
    EXPECT_EQ(piece->GetTransform().Parent(), nullptr);
    ASSERT_NE(piece->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(piece->GetComponent<Rigidbody>()->IsKinematic());
    // Taken before time runs on, as the reference height for the fall check further down.
    const float y = piece->GetTransform().Position().y;
    const float s = piece->GetTransform().LocalScale().x;
    EXPECT_GE(s, needle->MinSize);
    EXPECT_LE(s, needle->MaxSize);
    ASSERT_NE(needle->LastEffect(), nullptr);
    EXPECT_TRUE(needle->LastEffect()->IsActiveSelf());
    // The broken piece has left its parent, so three of the four remain.
    EXPECT_EQ(building.GetTransform().ChildCount(), 3u);

    // A truck's drop marker outside any building is not a piece.
    Collider& marker = Tagged("drop");
    needle->OnTriggerEnter(marker);
    EXPECT_EQ(marker.GetGameObject().tag, "drop");
    EXPECT_EQ(building.Health, 9);

    // The effect must be gone by 2.1 s while the piece is still falling; the piece itself goes
    // between 2.1 s and 2.6 s.
    RunFor(2.1f);
    EXPECT_EQ(needle->LastEffect(), nullptr);
    ASSERT_TRUE(piece);
    EXPECT_LT(piece->GetTransform().Position().y, y - 1.0f);  // it fell
    RunFor(0.5f);
    EXPECT_FALSE(piece);
}

TEST_F(DemolitionTest, ThirteenStonesFillTheBarAndCompleteOnce) {
    GameObject& area = engine->CreateObject("Area");
    area.AddComponent<StonesScript>();
    engine->Frame(kStep);
    GameObject& pile = engine->CreateObject("Pile");
    std::vector<std::string> labels;
    // One stone more than the thirteen needed, to show that going past the goal neither raises the
    // label nor completes the level again.
    for (int i = 0; i < 14; ++i) {
        Collider& stone = Tagged("Object", &pile.GetTransform());
        area.GetComponent<StonesScript>()->OnTriggerEnter(stone);
        area.GetComponent<StonesScript>()->OnTriggerEnter(stone);  // counted once
        EXPECT_EQ(stone.GetGameObject().tag, "Untagged");
        EXPECT_EQ(stone.GetTransform().Parent(), nullptr);
        labels.push_back(hub->PercentText->GetText());
        // Index 11 is the twelfth stone, at 96 %, the last point at which the level must still be
        // open.
        if (i == 11) {
            EXPECT_FALSE(GamePlayScript::GameComplete);
        }
    }
    EXPECT_EQ(StonesScript::stonesAmount, 14);
    // The labels fit 8 % a stone, capped at 100: five stones give 40, twelve give 96, and thirteen
    // would give 104 but show 100. labels[i] is the text after stone i + 1.
    EXPECT_EQ(labels[4], "40 %");
    EXPECT_EQ(labels[11], "96 %");
    EXPECT_EQ(labels[12], "100 %");
    EXPECT_EQ(labels[13], "100 %");
    EXPECT_TRUE(hub->StoneFillerBg->IsActiveSelf());
    EXPECT_TRUE(Won());
    EXPECT_EQ(std::count(Debug::Lines().begin(), Debug::Lines().end(), "Level Complete"), 1);
}

TEST_F(DemolitionTest, CountingAreaSetsTheGoalAndCompletesAtTheTotal) {
    GameObject& area = engine->CreateObject("Area");
    // The goal is set before the first frame, after which the hub's total and its label must show
    // it.
    area.AddComponent<AreaScript>()->TotalObjectsCount = 3;
    engine->Frame(kStep);
    EXPECT_EQ(hub->TotalCount, 3);
    EXPECT_EQ(hub->TotalobjectsCounterText->GetText(), "/ 3");
    EXPECT_TRUE(hub->CountObjectPanel->IsActiveSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(GamePlayScript::GameComplete);
        Collider& stone = Tagged("stones");
        area.GetComponent<AreaScript>()->OnTriggerEnter(stone);
        // The repeat must not count. If it did, two stones would make four, the goal of 3 would be
        // passed, and the check at the start of the third round would fail.
        area.GetComponent<AreaScript>()->OnTriggerEnter(stone);
    }
    EXPECT_TRUE(Won());
}

TEST_F(DemolitionTest, WaterFailsTheLevelOnceAndNotAfterAWin) {
    GameObject& water = engine->CreateObject("Water");
    water.AddComponent<BoxCollider>()->isTrigger = true;
    auto* hazard = water.AddComponent<waterScript>();
    engine->Frame(kStep);
    Collider& machine = Tagged("Player");
    // Something not tagged as the player must leave the level untouched.
    hazard->OnTriggerEnter(Tagged("Untagged"));
    EXPECT_FALSE(GamePlayScript::InWater);
    hazard->OnTriggerEnter(machine);
    EXPECT_TRUE(GamePlayScript::InWater);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_TRUE(hub->failedImg->IsActiveSelf());
    // The trigger is switched off by the first fall, so the same water cannot report it again.
    EXPECT_FALSE(water.GetComponent<BoxCollider>()->IsEnabled());
    EXPECT_EQ(hazard->LastFallen(), &machine.GetGameObject());

    // A level already won stays won when the machine then rolls into the water.
    TearDown();
    SetUp();
    GameObject& lake = engine->CreateObject("Water");
    lake.AddComponent<BoxCollider>()->isTrigger = true;
    auto* lakeHazard = lake.AddComponent<waterScript>();
    engine->Frame(kStep);
    // The win comes first here. The fall is still recorded in InWater, but the failure image must
    // stay hidden.
    hub->ShowGameComplete();
    lakeHazard->OnTriggerEnter(Tagged("Player"));
    EXPECT_TRUE(GamePlayScript::InWater);
    EXPECT_TRUE(Won());
    lakeHazard->Rearm();
    EXPECT_FALSE(GamePlayScript::InWater);
    EXPECT_TRUE(lake.GetComponent<BoxCollider>()->IsEnabled());
}

TEST_F(DemolitionTest, CoinsMetInOneStepVanishAtOnceAndGoASecondLaterPayingNothing) {
    PlayerPrefs::SetInt("Cash", 700);
    GameObject& machine = engine->CreateObject("Machine");
    machine.tag = "Player";
    auto* body = machine.AddComponent<Rigidbody>();
    body->SetKinematic(true);
    auto* volume = machine.AddComponent<BoxCollider>();
    volume->isTrigger = true;
    // Reaches 2 units each way from the centre, so it covers both coins once they are brought to x
    // = -1 and x = 1 at z = 0.
    volume->size = Vec3(4.0f);
    machine.AddComponent<CoinScript>();
    std::vector<Ref<GameObject>> coins;
    // One coin drawn by its own renderer, one by a turning disc below a still trigger.
    std::vector<MeshRenderer*> drawn;
    for (float x : {-1.0f, 1.0f}) {
        GameObject& coin = engine->CreateObject("Coin");
        coin.tag = "coin";
        // Starts 30 units away, so the first frame runs with no contact.
        coin.GetTransform().SetPosition(Vec3(x, 0.0f, 30.0f));
        coin.AddComponent<BoxCollider>()->isTrigger = true;
        // Created before the disc so that it is child 0 of both coins, which the GetChild(0) check
        // below relies on.
        GameObject& effect = engine->CreateObject("Sparkle", &coin.GetTransform());
        effect.SetActive(false);
        GameObject& look = x < 0.0f ? coin : engine->CreateObject("Disc", &coin.GetTransform());
        drawn.push_back(look.AddComponent<MeshRenderer>());
        coins.emplace_back(&coin);
    }
    engine->Frame(kStep);
    // Both coins are moved between two frames, so the machine meets them in the same step and
    // neither may be missed.
    for (auto& coin : coins) coin->GetTransform().SetPosition(coin->GetTransform().Position() - Vec3(0, 0, 30));
    engine->Frame(kStep);
    for (auto& coin : coins) {
        EXPECT_TRUE(coin->GetTransform().GetChild(0)->GetGameObject().IsActiveSelf());
        EXPECT_FALSE(coin->GetComponent<BoxCollider>()->IsEnabled());
    }
    for (MeshRenderer* mesh : drawn) EXPECT_FALSE(mesh->IsEnabled());
    RunFor(0.9f);
    // Present at 0.9 s and gone at 1.1 s, which brackets the one-second delay. Both coins must
    // pass each check.
    EXPECT_TRUE(coins[0] && coins[1]);
    RunFor(0.2f);
    EXPECT_FALSE(coins[0] || coins[1]);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 700);
}

TEST_F(DemolitionTest, PropTurnsIntoAFallingBodyWhenThePlayerArrives) {
    GameObject& prop = engine->CreateObject("Crate");
    prop.GetTransform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
    auto* box = prop.AddComponent<BoxCollider>();
    box->isTrigger = true;
    auto* script = prop.AddComponent<Prop>();
    engine->Frame(kStep);
    script->OnTriggerEnter(Tagged("Untagged"));
    EXPECT_EQ(prop.GetComponent<Rigidbody>(), nullptr);
    Collider& machine = Tagged("Player");
    script->OnTriggerEnter(machine);
    // A second arrival must not add another body; the count of exactly one Rigidbody below depends
    // on it.
    script->OnTriggerEnter(machine);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_EQ(prop.GetComponents<Rigidbody>().size(), 1u);
    // Under ordinary gravity of about 9.8, half a second from rest covers roughly 1.2 units,
    // taking the crate from 3.0 to about 1.8, under the limit of 2.0.
    RunFor(0.5f);
    EXPECT_LT(prop.GetTransform().Position().y, 2.0f);
}

TEST_F(DemolitionTest, AreaVersionAndOutlinePulse) {
    // Levels 1 and 2 show the old area; level 3, and also 0, show the new one. The level is stored
    // before the script is added, so it is in place when the script reads it.
    for (const auto& [level, old] : {std::pair{1, true}, {2, true}, {3, false}, {0, false}}) {
        SCOPED_TRACE(level);
        PlayerPrefs::SetInt("C_Level", level);
        GameObject& o = engine->CreateObject("Areas");
        auto* check = o.AddComponent<AreaCheck>();
        check->OldArea = &engine->CreateObject("Old");
        check->NewArea = &engine->CreateObject("New");
        engine->Frame(kStep);
        EXPECT_EQ(check->OldArea->IsActiveSelf(), old);
        EXPECT_EQ(check->NewArea->IsActiveSelf(), !old);
    }
    // The width is a triangle wave with a period of 2 s, rising from 1 to 4 in the first second
    // and falling back in the next: halfway, at 0.5 and 1.5, it is 2.5, and 3.0 lands on a peak
    // again.
    for (const auto& [t, width] : {std::pair{0.0, 1.0f}, {0.5, 2.5f}, {1.0, 4.0f}, {1.5, 2.5f}, {2.0, 1.0f}, {3.0, 4.0f}}) {
        EXPECT_NEAR(ChangeOutline::WidthAt(t), width, 1e-5f) << t;
    }
    GameObject& pick = engine->CreateObject("Pick");
    auto* outline = pick.AddComponent<Outline>();
    auto* pulse = pick.AddComponent<ChangeOutline>();
    RunFor(0.5f);
    EXPECT_NEAR(outline->width, ChangeOutline::WidthAt(Time::Elapsed()), 1e-5f);
    // Once picked, the outline must keep its current width, so the comparison after 0.3 s is exact
    // and not within a tolerance.
    pulse->isPicked = true;
    const float held = outline->width;
    RunFor(0.3f);
    EXPECT_EQ(outline->width, held);
    pulse->OnTriggerEnter(Tagged("Picked"));
    EXPECT_FALSE(pick.IsActiveSelf());
}

}  // namespace
}  // namespace gb
