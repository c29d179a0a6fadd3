#include <gtest/gtest.h>

#include "engine/core/Debug.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/services/Haptics.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/SoundManager.hpp"
#include "game/machines/ColorRead.hpp"
#include "game/machines/DiggerScript.hpp"
#include "game/machines/HammerAnim.hpp"
#include "game/machines/HammerTrigger.hpp"
#include "game/machines/RotateCutter.hpp"
#include "game/machines/SliderHandler.hpp"
#include "game/machines/rotateCutterBlade.hpp"
#include "game/missions/DestroyTemple.hpp"
#include "game/missions/MissionFixture.hpp"
#include "game/missions/StonesDestroy.hpp"

namespace gb {
namespace {

/// The hub with its digger panel and tool buttons, a floating machine body and, on demand, a
/// structure of "drop" pieces for the hammer or the cutter.
class DiggerAttachmentsTest : public test::MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        for (Ref<GameObject> GamePlayScript::*control : {&GamePlayScript::DiggerControls, &GamePlayScript::HammerBtn,
                                                         &GamePlayScript::CutterBtn, &GamePlayScript::CutterGlow}) {
            GameObject& c = engine->CreateObject("Control");
            c.AddComponent<Button>();
            c.SetActive(false);
            hub->*control = &c;
        }
        GameObject& soundObject = engine->CreateObject("Sound");
        sound = soundObject.AddComponent<SoundManager>();
        sound->CutterSound = engine->CreateObject("Cutter", &soundObject.GetTransform()).AddComponent<AudioSource>();
        sound->CutterSound->clip = {"cutter"};
        sound->CutterSound->loop = true;
    }

    /// A machine body without gravity at the origin, with a trigger head 3 m in front of it.
    GameObject& Machine() {
        GameObject& m = engine->CreateObject("Machine");
        auto* body = m.AddComponent<Rigidbody>();
        body->useGravity = false;
        body->mass = 20000.0f;
        m.AddComponent<BoxCollider>()->size = Vec3(2.0f);
        GameObject& head = engine->CreateObject("Head", &m.GetTransform());
        head.GetTransform().SetLocalPosition(Vec3(0, 0, 3));
        auto* box = head.AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(1.0f);
        headObject = &head;
        return m;
    }

    /// A structure of `T` at `at` with `pieces` kinematic "drop" pieces in a row along x.
    template <class T>
    T& Structure(const Vec3& at, int pieces, int health) {
        GameObject& s = engine->CreateObject("Structure");
        s.GetTransform().SetPosition(at);
        auto* target = s.AddComponent<T>();
        target->Health = health;
        target->MinHealth = 0;
        target->MinSize = target->MaxSize = 0.5f;
        for (int i = 0; i < pieces; ++i) {
            GameObject& p = engine->CreateObject("Piece", &s.GetTransform());
            p.tag = "drop";
            p.GetTransform().SetLocalPosition(Vec3(float(i) * 3.0f, 0, 0));
            auto* body = p.AddComponent<Rigidbody>();
            body->isKinematic = true;
            body->constraints = RigidbodyConstraints::FreezeAll;
            p.AddComponent<BoxCollider>()->size = Vec3(0.8f);
        }
        return *target;
    }

    /// Puts the machine's head on `point` (the head stands 3 m ahead of the body).
    void HeadTo(GameObject& machine, const Vec3& point) { machine.GetTransform().SetPosition(point - Vec3(0, 0, 3)); }

    SoundManager* sound = nullptr;
    GameObject* headObject = nullptr;  ///< the head of the last machine made
};

TEST_F(DiggerAttachmentsTest, ThePartsMoveAtTheirRateAndAnyDeflectionBringsThemWithinTheirLimits) {
    GameObject& m = Machine();
    auto* digger = m.AddComponent<DiggerScript>();
    GameObject& boom = engine->CreateObject("Boom", &m.GetTransform());
    GameObject& stick = engine->CreateObject("Stick", &boom.GetTransform());
    digger->truckBackSide = &boom;
    digger->TruckGate = &stick;
    engine->Frame(kStep);
    EXPECT_EQ(DiggerScript::instance.Get(), digger);
    EXPECT_TRUE(hub->DiggerControls->IsActiveSelf());

    struct Case {
        float start;     // degrees
        float channel;
        float expected;  // after one frame
    };
    // Boom limits [-60, -12], stick [20, 85]; 40 degrees per second is 0.8 per frame.
    const Case boomCases[] = {{0, 1, -12}, {0, -1, -12}, {-80, -1, -60}, {-80, 1, -60}, {-30, 1, -30.8f},
                              {-30, -0.2f, -29.2f}, {-30, 0, -30}, {300, 1, -60}};
    const Case stickCases[] = {{0, -1, 20}, {90, 1, 85}, {50, 1, 49.2f}, {50, -1, 50.8f}, {10, 0, 10}};
    const auto run = [&](GameObject& part, float& channel, const Case& c) {
        SCOPED_TRACE(testing::Message() << part.name << " from " << c.start << " channel " << c.channel);
        part.GetTransform().SetLocalEulerAngles(Vec3(c.start, 0, 0));
        channel = c.channel;
        engine->Frame(kStep);
        channel = 0.0f;
        float a = part.GetTransform().LocalEulerAngles().x;
        if (a > 180.0f) a -= 360.0f;
        EXPECT_NEAR(a, c.expected, 1e-3f);
    };
    for (const Case& c : boomCases) run(boom, SliderHandler::Slider8Val, c);
    for (const Case& c : stickCases) run(stick, SliderHandler::Slider9Val, c);
}

TEST_F(DiggerAttachmentsTest, TheBayFillsInTenSecondsDrainsWhenLeftAndTakesTheDiggerOnlyWhenExactlyFull) {
    GameObject& m = Machine();
    m.AddComponent<DiggerScript>();
    Collider& bay = Tagged("park");
    static_cast<BoxCollider&>(bay).size = Vec3(6.0f);
    bay.GetTransform().SetPositionAndRotation(Vec3(1, 0, 0.5f), glm::angleAxis(glm::radians(30.0f), Vec3(0, 1, 0)));
    auto* body = m.GetComponent<Rigidbody>();

    RunFor(4.0f);
    EXPECT_NEAR(park->GetFillAmount(), 0.4f, 0.003f);
    m.GetTransform().SetPosition(Vec3(40, 0, 0));
    RunFor(2.0f);
    EXPECT_NEAR(park->GetFillAmount(), 0.2f, 0.01f);
    RunFor(3.0f);
    EXPECT_EQ(park->GetFillAmount(), 0.0f);

    m.GetTransform().SetPosition(Vec3(0, 0, 0));
    int frames = 0;
    while (bay.GetGameObject().IsActiveSelf() && frames < 1000) {
        ASSERT_FALSE(body->IsKinematic());
        engine->Frame(kStep);
        ++frames;
    }
    EXPECT_NEAR(frames * kStep, 10.0f, 0.2f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_NEAR(glm::length(m.GetTransform().Position() - Vec3(1, 0, 0.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(m.GetTransform().EulerAngles().y, 30.0f, 1e-3f);
    EXPECT_FALSE(GamePlayScript::GameComplete);  // a bay parks the digger; it wins nothing
}

TEST_F(DiggerAttachmentsTest, TheFinishAreaCompletesTheLevelOnceHoweverLongTheDiggerStays) {
    GameObject& m = Machine();
    auto* digger = m.AddComponent<DiggerScript>();
    Collider& finish = Tagged("diggerComplete");
    static_cast<BoxCollider&>(finish).size = Vec3(6.0f);
    RunFor(0.1f);
    ASSERT_TRUE(digger->IsDiggerComplete());
    EXPECT_TRUE(GamePlayScript::GameComplete);
    // The hub ends a level once; the digger asks once too, so re-arming the hub does not rewin.
    GamePlayScript::GameComplete = false;
    RunFor(1.0f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
}

TEST_F(DiggerAttachmentsTest, TheHammerBreaksAPieceOnlyWhenItMeetsTheHeadInTheStrikeWindowAndOnlyOnce) {
    GameObject& m = Machine();
    headObject->AddComponent<HammerTrigger>();
    auto* hammer = m.AddComponent<HammerAnim>();
    auto& temple = Structure<DestroyTemple>(Vec3(0, 0, 20), 2, 5);
    engine->Frame(kStep);
    EXPECT_TRUE(hub->HammerBtn->IsActiveSelf());
    Ref<GameObject> piece = &temple.GetTransform().Children()[0]->GetGameObject();

    // Outside the window the piece is passed through and keeps its tag and its place.
    HeadTo(m, Vec3(0, 0, 20));
    RunFor(0.1f);
    EXPECT_EQ(piece->tag, "drop");
    EXPECT_EQ(temple.Health, 5);
    HeadTo(m, Vec3(0, 0, 10));
    RunFor(0.1f);

    // In the window it breaks at once: one hit, loose, detached, scaled, shaken, pulsed.
    hammer->HitTrue();
    HeadTo(m, Vec3(0, 0, 20));
    engine->Frame(kStep);
    EXPECT_EQ(temple.Health, 4);
    EXPECT_EQ(piece->tag, "Untagged");
    EXPECT_FALSE(piece->GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_EQ(piece->GetTransform().Parent(), nullptr);
    EXPECT_FLOAT_EQ(piece->GetTransform().LocalScale().x, 0.5f);
    EXPECT_EQ(Haptics::Recorder().pulses, std::vector<HapticImpact>{HapticImpact::Medium});

    // Entering again (it falls through the head) does not hit the temple twice; it is gone in 1 s.
    HeadTo(m, Vec3(0, 0, 10));
    RunFor(0.1f);
    HeadTo(m, piece->GetTransform().Position());
    RunFor(0.2f);
    EXPECT_EQ(temple.Health, 4);
    RunFor(1.0f);
    EXPECT_FALSE(piece);
    hammer->HitFalse();
    EXPECT_FALSE(HammerAnim::IsHit);

    // A strike cut short by the machine being switched off does not leave the window open.
    hammer->HitTrue();
    m.SetActive(false);
    EXPECT_FALSE(HammerAnim::IsHit);
}

TEST_F(DiggerAttachmentsTest, TheCutterButtonSwitchesBladeVolumeAndSoundAndARunningCutterBreaksAPieceASecondLater) {
    GameObject& m = Machine();
    auto* cutter = m.AddComponent<RotateCutter>();
    auto* blade = engine->CreateObject("Blade", &headObject->GetTransform()).AddComponent<rotateCutterBlade>();
    cutter->CutterBlade = blade;
    cutter->CutterTrigger = headObject->GetComponent<BoxCollider>();
    auto& stones = Structure<StonesDestroy>(Vec3(0, 0, 20), 2, 5);
    engine->Frame(kStep);
    ASSERT_TRUE(hub->CutterBtn->IsActiveSelf());
    Button* button = hub->CutterBtn->GetComponent<Button>();

    // Off: nothing spins and the head cuts nothing.
    EXPECT_FALSE(blade->IsEnabled());
    EXPECT_FALSE(cutter->CutterTrigger->IsEnabled());
    Ref<GameObject> piece = &stones.GetTransform().Children()[0]->GetGameObject();
    HeadTo(m, Vec3(0, 0, 20));
    RunFor(1.5f);
    EXPECT_EQ(piece->tag, "drop");
    HeadTo(m, Vec3(0, 0, 10));
    RunFor(0.1f);

    // Two presses: on, then off again, each time blade, volume and sound together.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        ASSERT_TRUE(button->Press());
        EXPECT_EQ(cutter->IsActive(), on);
        EXPECT_EQ(blade->IsEnabled(), on);
        EXPECT_EQ(cutter->CutterTrigger->IsEnabled(), on);
        EXPECT_EQ(sound->CutterSound->IsPlaying(), on);
    }

    // On: the blade turns 50 degrees a frame whatever the frame time.
    ASSERT_TRUE(button->Press());
    const Quat before = blade->GetTransform().LocalRotation();
    engine->Frame(0.005f);
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * blade->GetTransform().LocalRotation())), 50.0f, 0.01f);

    // A piece that meets the running head loses its tag at once and breaks 1 s later, once.
    HeadTo(m, Vec3(0, 0, 20));
    engine->Frame(kStep);
    EXPECT_EQ(piece->tag, "Untagged");
    EXPECT_EQ(stones.Health, 5);
    RunFor(0.9f);
    EXPECT_EQ(stones.Health, 5);
    EXPECT_TRUE(piece->GetComponent<Rigidbody>()->IsKinematic());
    RunFor(0.2f);
    EXPECT_EQ(stones.Health, 4);
    EXPECT_EQ(piece->GetTransform().Parent(), nullptr);
    EXPECT_EQ(Haptics::Recorder().pulses.size(), 1u);
    RunFor(1.0f);
    EXPECT_EQ(stones.Health, 4);
    RunFor(3.0f);
    EXPECT_FALSE(piece);
}

TEST_F(DiggerAttachmentsTest, TheHammerAndCutterMachinesBreakWhatTheirHeadsMeetWhenTheirButtonsArePressed) {
    GameObject* hammerMachine = engine->Instantiate(Prefab{"HammerMachine"}).object;
    GameObject* cutterMachine = engine->Instantiate(Prefab{"CutterMachine"}).object;
    ASSERT_TRUE(hammerMachine && cutterMachine);
    for (GameObject* m : {hammerMachine, cutterMachine}) m->GetComponent<Rigidbody>()->isKinematic = true;
    cutterMachine->GetTransform().SetPosition(Vec3(30, 0, 0));
    engine->Frame(kStep);
    EXPECT_FALSE(engine->Find("/HammerMachine/Turntable/Boom/Stick/Bucket")->IsActiveInHierarchy());

    // A temple piece a little beyond the chisel's reach at rest, within it at full stroke.
    const Transform& chisel = engine->Find("/HammerMachine/Turntable/Boom/Stick/Hammer/Chisel")->GetTransform();
    const Vec3 down = chisel.Rotation() * Vec3(0, -1, 0);
    auto& temple = Structure<DestroyTemple>(chisel.Position() + down * 1.5f, 1, 5);
    Ref<GameObject> piece = &temple.GetTransform().Children()[0]->GetGameObject();
    RunFor(0.5f);
    ASSERT_EQ(piece->tag, "drop");

    // One press: the strike opens its window once, for 0.4 s, breaks the piece, and a press
    // during the strike is ignored.
    ASSERT_TRUE(hub->HammerBtn->GetComponent<Button>()->Press());
    int open = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine->Frame(kStep);
        if (frame == 20) hub->HammerBtn->GetComponent<Button>()->Press();
        open += HammerAnim::IsHit ? 1 : 0;
    }
    EXPECT_NEAR(open * kStep, 0.4f, 0.05f);
    EXPECT_FALSE(HammerAnim::IsHit);
    EXPECT_EQ(temple.Health, 4);

    // The cutter switched on cuts a stone standing in its drum a second after the contact.
    auto* cutter = cutterMachine->GetComponent<RotateCutter>();
    auto& stones = Structure<StonesDestroy>(cutter->CutterTrigger->GetTransform().TransformPoint(Vec3(0, -1, 0)), 1, 5);
    RunFor(0.2f);
    ASSERT_TRUE(hub->CutterBtn->GetComponent<Button>()->Press());
    EXPECT_TRUE(cutter->CutterBlade->IsActiveAndEnabled());
    RunFor(1.3f);
    EXPECT_EQ(stones.Health, 4);
}

TEST_F(DiggerAttachmentsTest, TheProbeLogsTheTextureColourUnderTheDigPointOnlyOnATexturedMeshCollider) {
    // A 4 m checkered slab: on its top face two squares per side, 1.0 and 0.7 bright.
    GameObject& slab = engine->CreateObject("Slab");
    slab.GetTransform().SetLocalScale(Vec3(4.0f, 1.0f, 4.0f));
    auto* look = slab.AddComponent<MeshRenderer>();
    look->texture = ProceduralTexture::Checker;
    slab.AddComponent<MeshCollider>();
    GameObject& plain = engine->CreateObject("Plain");
    plain.GetTransform().SetPosition(Vec3(20, 0, 0));
    plain.AddComponent<MeshRenderer>()->texture = ProceduralTexture::Checker;
    plain.AddComponent<BoxCollider>();
    auto* probe = engine->CreateObject("Probe").AddComponent<ColorRead>();
    probe->DigPoint = &probe->GetGameObject();
    probe->range = 3.0f;
    engine->Frame(kStep);

    struct Case {
        Vec3 at;
        bool reads;
        float bright;
    };
    for (const Case& c : {Case{{-1.6f, 2, -1.6f}, true, 1.0f}, Case{{-1.6f, 2, 0.4f}, true, 0.7f},
                          Case{{-1.6f, 5, 0.4f}, false, 0}, Case{{20, 2, 0}, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y << " " << c.at.z);
        Debug::ClearLines();
        probe->GetTransform().SetPosition(c.at);
        engine->Frame(kStep);
        ASSERT_EQ(Debug::Lines().size(), c.reads ? 1u : 0u);
        if (!c.reads) continue;
        EXPECT_FLOAT_EQ(probe->LastColor().g, c.bright);
        EXPECT_EQ(Debug::Lines()[0].rfind("ColorRead: RGBA(", 0), 0u);
    }
}

}  // namespace
}  // namespace gb
