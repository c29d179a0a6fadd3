/*
 * Tests drilling for oil and pumping it, from the buttons on the hub to the win. The drilling
 * fixture builds the hub panels and moves a kinematic bit into trigger areas, where the shared
 * level bar fills while the drill is switched on; the pump fixture builds on the same hub but
 * fills a bar of its own beside the shared one. Switches go through the hub's OilDrillFun and
 * OilPumpFun, and the effect is read after further frames. The end of a level shows in the static
 * GameComplete flag, which a test can also set beforehand to stand for a lost level.
 */
#include <gtest/gtest.h>

#include "engine/media/Animator.hpp"
#include "engine/media/Spin.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/missions/OilPumpScript.hpp"
#include "game/missions/DrillSpot.hpp"
#include "game/missions/OilPumpStatus.hpp"
#include "game/missions/RadarScript.hpp"
#include "game/missions/Ramba.hpp"
#include "game/core/HubFixture.hpp"

namespace gb {
namespace {

/// The hub with the oil buttons and hints, a drilling spot with its dust and a hint area
/// around it, and a drill bit on a kinematic body that the test moves.
class OilDrillingTest : public test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        StartHub(17);
        hub->PercentText = engine->CreateObject("Percent").AddComponent<Text>();
        // Panels are listed by member pointer so that one loop can make and assign them. The car
        // controls and the second tutorial hand start shown and the others hidden, each the
        // opposite of what the scripts should turn it to, so a check cannot pass by its starting
        // state.
        for (auto field : {&GamePlayScript::OilDrillHand, &GamePlayScript::OilDrillBtn, &GamePlayScript::BeuerTutorialhand2,
                           &GamePlayScript::OilpumpDrillBtn, &GamePlayScript::CarControls}) {
            GameObject& panel = engine->CreateObject("Panel");
            panel.SetActive(field == &GamePlayScript::BeuerTutorialhand2 || field == &GamePlayScript::CarControls);
            hub->*field = &panel;
        }
    }

    // Areas are made at the origin and carry their role in the tag. The size is the full edge, so
    // 12 reaches 6 units from the centre.
    GameObject& Area(const char* tag, float size) {
        GameObject& area = engine->CreateObject(tag);
        area.tag = tag;
        auto* trigger = area.AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vec3(size);
        return area;
    }

    // The hint area reaches 6 units out and the drilling spot 1, both around the origin. The bit,
    // 0.2 to each side, waits at z = 20 outside both; z = 5 touches only the hint area, and the
    // origin touches both.
    void BuildDrill() {
        Area("activeDrillGlow", 12.0f);
        GameObject& spot = Area("digpoint", 2.0f);
        dust = &engine->CreateObject("Dust", &spot.GetTransform());
        dust->SetActive(false);
        GameObject& bit = engine->CreateObject("Bit");
        bit.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 20.0f));
        // A kinematic body stays where MoveBit puts it, while its collider still sets off the
        // triggers.
        bit.AddComponent<Rigidbody>()->SetKinematic(true);
        bit.AddComponent<BoxCollider>()->size = Vec3(0.4f);
        drill = bit.AddComponent<Ramba>();
        drill->anim = bit.AddComponent<Spin>();
        drill->anim->SetEnabled(false);
        spray = &engine->CreateObject("Spray");
        spray->SetActive(false);
        drill->OilParticle = spray;
        drill->activeOil = true;
        // Lets the new components start while the bit touches nothing, so the first MoveBit is a
        // true first contact.
        engine->Frame(0.02f);
    }
    // The frame after the move is what lets the triggers notice it; a move without a frame would
    // leave the old contacts in place.
    void MoveBit(Vec3 to) {
        drill->GetTransform().SetPosition(to);
        engine->Frame(0.02f);
    }

    // Set by BuildDrill and null before it.
    Ramba* drill = nullptr;
    GameObject* dust = nullptr;
    GameObject* spray = nullptr;
};

TEST_F(OilDrillingTest, DrillFillsTheBarOneStepPerPhysicsStepAndWinsOnTheStepThatMakesItExactlyFull) {
    BuildDrill();
    MoveBit(Vec3(0.0f, 0.0f, 5.0f));  // the hint area: the hand points at the drill button once
    EXPECT_TRUE(Shown(hub->OilDrillHand));
    MoveBit(Vec3(0.0f));
    EXPECT_TRUE(Shown(hub->StoneFillerBg));
    EXPECT_TRUE(Shown(hub->OilDrillBtn));
    EXPECT_FALSE(Shown(hub->BeuerTutorialhand2));
    EXPECT_EQ(hub->Stonefiller->GetFillAmount(), 0.0f);  // not drilling yet

    int expectedSteps = 0;
    // Repeats the clamped float additions instead of dividing 1 by the step. The exact sum would
    // need 500, but rounding leaves it short and a further step is clamped to 1.
    for (float f = 0.0f; f != 1.0f; f = std::min(1.0f, f + Ramba::kStep)) ++expectedSteps;
    EXPECT_EQ(expectedSteps, 501);  // 500 × 0.002 falls just short of 1 in single precision

    hub->OilDrillFun(true);
    EXPECT_TRUE(drill->anim->IsEnabled());
    int steps = 0;
    bool hundredBeforeWin = false;
    // The limit of 600 ends the loop if the level is not won; the step count below then fails.
    while (!GamePlayScript::GameComplete && steps < 600) {
        // Read before the frame and only while the level is still open, so it proves that the
        // rounded label can already say 100 while the bar is a little short. A win must therefore
        // hang on the bar and not on the label.
        if (Label(hub->PercentText) == "100 %") hundredBeforeWin = true;
        engine->Frame(0.02f);
        ++steps;
        if (steps == 100) {
            EXPECT_TRUE(Shown(dust));
            EXPECT_TRUE(Shown(spray));
            // Off inside the spot: bar and effects stop; on again it goes on from there.
            hub->OilDrillFun(false);
            const float held = hub->Stonefiller->GetFillAmount();
            // These frames are not added to steps. The total still has to be 501, which shows that
            // the pause neither filled nor emptied the bar.
            for (int i = 0; i < 20; ++i) engine->Frame(0.02f);
            EXPECT_EQ(hub->Stonefiller->GetFillAmount(), held);
            EXPECT_FALSE(Shown(dust));
            EXPECT_FALSE(Shown(spray));
            hub->OilDrillFun(true);
        }
    }
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_TRUE(hundredBeforeWin);
    EXPECT_FALSE(Ramba::isDrilling);
    EXPECT_FALSE(Shown(hub->Controls));
    EXPECT_FALSE(Shown(dust));
}

// The hint belongs to the first contact even when it was not shown: in the second case the drill
// is running on entry, and switching it off and coming back brings no hand either.
TEST_F(OilDrillingTest, HintOnlyOnTheFirstContactAndOnlyWhileTheDrillIsOff) {
    struct Case {
        bool drillingFirst;
        bool expectHand;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.drillingFirst);
        // Each case needs a fresh hub and drill, since the first contact can be used only once.
        TearDown();
        SetUp();
        BuildDrill();
        drill->OilDrill(c.drillingFirst);
        MoveBit(Vec3(0.0f, 0.0f, 5.0f));
        EXPECT_EQ(Shown(hub->OilDrillHand), c.expectHand);
        // Hidden by hand, so that a hint shown on the second visit would be noticed.
        hub->OilDrillHand->SetActive(false);
        drill->OilDrill(false);
        MoveBit(Vec3(0.0f, 0.0f, 20.0f));
        MoveBit(Vec3(0.0f, 0.0f, 5.0f));
        EXPECT_FALSE(Shown(hub->OilDrillHand));
    }
}

TEST_F(OilDrillingTest, DrillingAfterTheCountdownHasFailedTheLevelDoesNotWinIt) {
    BuildDrill();
    MoveBit(Vec3(0.0f));
    // One step of 0.002 would fill this bar, so ten frames give a wrong win ample time.
    hub->Stonefiller->SetFillAmount(0.999f);
    GamePlayScript::GameComplete = true;  // the countdown ran out
    hub->OilDrillFun(true);
    for (int i = 0; i < 10; ++i) engine->Frame(0.02f);
    // GameComplete is already true and cannot tell a win from a loss; cash still at zero can.
    EXPECT_EQ(DatabaseManager::GetCash(), 0);
    EXPECT_FALSE(Shown(dust));
}

TEST_F(OilDrillingTest, AFieldOfWellsIsDrilledInTurnOnTheSharedBar) {
    BuildDrill();
    GameObject& first = dust->GetTransform().Parent()->GetGameObject();
    GameObject& second = Area("digpoint", 2.0f);
    second.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    GameObject& secondDust = engine->CreateObject("Dust2", &second.GetTransform());
    // The second well stays inactive until the first is used up and switches it on.
    second.SetActive(false);
    auto* spot = first.AddComponent<DrillSpot>();
    // The first well lasts until the shared bar reaches one half, and the second carries on from
    // there.
    spot->until = 0.5f;
    spot->next = &second;

    MoveBit(Vec3(0.0f));
    hub->OilDrillFun(true);
    int steps = 0;
    // Half the bar takes about 250 steps, so 400 is only a limit against an endless loop.
    while (Shown(&first) && steps < 400) {
        engine->Frame(0.02f);
        ++steps;
    }
    // The first well is used up at half the bar: the second one is the target now, and the
    // effects stop although the drill is still switched on.
    EXPECT_GE(hub->Stonefiller->GetFillAmount(), 0.5f);
    // The bar may pass the half by less than five steps of 0.002, so the handover must come
    // promptly.
    EXPECT_LT(hub->Stonefiller->GetFillAmount(), 0.51f);
    EXPECT_TRUE(Shown(&second));
    EXPECT_EQ(RadarScript::trackedObjects.Get(), &second);
    EXPECT_FALSE(Shown(dust));
    EXPECT_FALSE(Shown(spray));
    const float held = hub->Stonefiller->GetFillAmount();
    for (int i = 0; i < 20; ++i) engine->Frame(0.02f);
    EXPECT_EQ(hub->Stonefiller->GetFillAmount(), held);  // no well under the drill: nothing fills
    EXPECT_FALSE(GamePlayScript::GameComplete);

    // The second well spans 9 to 11 along x, so the bit has to be moved; the drill itself is still
    // switched on from before.
    MoveBit(Vec3(10.0f, 0.0f, 0.0f));
    for (int i = 0; i < 400 && !GamePlayScript::GameComplete; ++i) {
        engine->Frame(0.02f);
        // Checked some frames in, when contact has been noticed and the remaining half of the bar
        // is far from full.
        if (i == 10) {
            EXPECT_TRUE(Shown(&secondDust));
        }
    }
    EXPECT_TRUE(GamePlayScript::GameComplete);  // the last well wins as a single spot does
    EXPECT_EQ(hub->Stonefiller->GetFillAmount(), 1.0f);
}

/// The pump with its motion, mud column, oil effect and own bar.
class OilPumpTest : public OilDrillingTest {
protected:
    // The start fill is set before the first frame, so the pump finds it when it starts. The
    // animator and the oil effect begin switched off, which lets a test see the pump turn them on.
    void BuildPump(float startFill = 0.0f) {
        GameObject& object = engine->CreateObject("Pump");
        pump = object.AddComponent<OilPumpScript>();
        pump->drillAnim = object.AddComponent<Animator>();
        pump->drillAnim->SetEnabled(false);
        pump->mud = &engine->CreateObject("Mud", &object.GetTransform());
        pump->oilParticles = &engine->CreateObject("Oil", &object.GetTransform());
        pump->oilParticles->SetActive(false);
        pump->oilBarFiller = engine->CreateObject("OilBar", &object.GetTransform()).AddComponent<Image>();
        pump->oilBarFiller->SetFillAmount(startFill);
        engine->Frame(0.02f);
    }
    OilPumpScript* pump = nullptr;
};

TEST_F(OilPumpTest, PumpingFillsBothBarsAtAFixedRateAndTheOwnBarDecides) {
    BuildPump();
    EXPECT_TRUE(Shown(hub->OilpumpDrillBtn));
    EXPECT_FALSE(Shown(hub->CarControls));
    RunFor(1.0f);
    EXPECT_EQ(hub->Stonefiller->GetFillAmount(), 0.0f);  // not pumping, nothing moves
    EXPECT_FLOAT_EQ(pump->mud->GetTransform().LocalScale().y, 1.0f);

    hub->OilPumpFun(true);
    EXPECT_TRUE(pump->drillAnim->IsEnabled());
    EXPECT_TRUE(Shown(pump->oilParticles));
    // Ten seconds fill half a bar, or 0.05 per second, and in the same time the mud column grows
    // from 1 to 4, or 0.3 per second.
    RunFor(10.0f);
    EXPECT_NEAR(pump->oilBarFiller->GetFillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(hub->Stonefiller->GetFillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(pump->mud->GetTransform().LocalScale().y, 4.0f, 1e-3f);
    EXPECT_EQ(Label(hub->PercentText), "50.0");

    // Pausing the pump holds both bars and the column.
    hub->OilPumpFun(false);
    RunFor(2.0f);
    EXPECT_NEAR(pump->oilBarFiller->GetFillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(pump->mud->GetTransform().LocalScale().y, 4.0f, 1e-3f);

    // The level bar is shared; only the pump's own bar completes the level.
    hub->Stonefiller->SetFillAmount(1.0f);
    engine->Frame(0.02f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
    hub->OilPumpFun(true);
    // The missing half takes 10 s; the extra 0.5 s absorbs rounding in the added steps.
    RunFor(10.5f);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_TRUE(pump->IsComplete());
    EXPECT_FALSE(pump->drillAnim->IsEnabled());
    EXPECT_FALSE(Shown(pump->oilParticles));
    const int paid = DatabaseManager::GetCash();
    RunFor(1.0f);
    // A further second with the bar still full pays nothing more, so the completion happens once.
    EXPECT_EQ(DatabaseManager::GetCash(), paid);
}

// With the bar full from the outset no pumping is needed: BuildPump's own frame already ends the
// level.
TEST_F(OilPumpTest, AFullOwnBarAtStartCompletesOnTheFirstFrame) {
    BuildPump(1.0f);
    EXPECT_TRUE(GamePlayScript::GameComplete);
}

TEST_F(OilPumpTest, BuiltPumpsFollowTheStoredLevel) {
    struct Case {
        int level;
        bool first, second;
    };
    // The levels sit in pairs on both sides of each change: the first pump appears from 17 to 18
    // and the second from 25 to 26.
    for (const Case c : {Case{17, false, false}, Case{18, true, false}, Case{25, true, false}, Case{26, true, true}}) {
        SCOPED_TRACE(c.level);
        // Stored before the frame, since the site reads the level when it starts. Sites of earlier
        // cases stay in the scene, but the checks go through this case's own status.
        PlayerPrefs::SetInt("C_Level", c.level);
        GameObject& site = engine->CreateObject("Site");
        auto* status = site.AddComponent<OilPumpStatus>();
        for (auto field : {&OilPumpStatus::OilPump, &OilPumpStatus::Oilpump2}) {
            GameObject& built = engine->CreateObject("Built", &site.GetTransform());
            built.SetActive(false);
            status->*field = &built;
        }
        engine->Frame(0.02f);
        EXPECT_EQ(Shown(status->OilPump), c.first);
        EXPECT_EQ(Shown(status->Oilpump2), c.second);
    }
}

}  // namespace
}  // namespace gb
