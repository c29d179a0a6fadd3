/*
 * Runs a small crane through the Animator and checks what scrubbing, events, transitions and
 * controller loading leave behind. The fixture writes a controller and a scene into temporary
 * content; a test then builds an Engine on that folder and loads the scene, whose Animator moves
 * the Arm and Hook below it and reports clip events to the probe beside it. The files must be
 * written before the scene loads, since a fault in the controller comes back as the error of that
 * load. The last test needs no engine and hands JSON straight to the controller parser.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/Animator.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

// Keeps the argument of each Clank event in firing order. The controller names the method as text,
// so Clank has to be registered under that name below.
class AnimProbe : public Behaviour {
public:
    std::vector<int> clanks;
    void Clank(int n) { clanks.push_back(n); }
};
GB_REGISTER(AnimProbe).Method(GB_MEMBER(Clank));

/// Scrubs a state every frame from its own Update, as the cranes do.
class AnimScrubber : public Behaviour {
public:
    // Must be set before the first frame runs, because Update uses it unchecked.
    Animator* animator = nullptr;
    // Share of the clip's length, not seconds: 0.25 of the 2 s Lift is 0.5 s.
    float position = 0.0f;
    void Update() override { animator->Play("Lift", 0, position); }
};
GB_REGISTER(AnimScrubber);

// Lift lowers the hook by 2 m per second and has its event at 1 s, which is position 0.5. The arm
// reaches 30 degrees at 1 s and then holds, so a scrub to the middle lands on one key and between
// two others. Track paths start below the object that carries the Animator.
constexpr const char* kCrane = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "length": 1},
    {"name": "Lift", "length": 2,
     "tracks": [
       {"path": "Arm/Hook", "property": "position", "keys": [[0, [0, 0, 0]], [2, [0, -4, 0]]]},
       {"path": "Arm", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [30, 0, 0]], [2, [30, 0, 0]]]}
     ],
     "events": [{"time": 1.0, "method": "Clank", "arg": 5}]},
    {"name": "Shake", "length": 0.5}
  ],
  "transitions": [
    {"from": "Idle", "to": "Shake", "trigger": "Shake"},
    {"from": "Shake", "to": "Idle", "exitTime": 1.0},
    {"from": "*", "to": "Lift", "bool": "Lifting", "value": true}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        // The tests use the one name Crane for different file contents, so a controller kept from
        // an earlier test would hide the file written here.
        AnimatorController::ClearCache();
        std::filesystem::create_directories(content.Root() + "/animations");
        content.Write("animations/Crane.json", kCrane);
        content.Write("scenes/Site.json", R"({"objects": [
            {"name": "Crane", "components": [{"type": "Animator", "controller": "Crane"}, {"type": "AnimProbe"}],
             "children": [{"name": "Arm", "children": [{"name": "Hook"}]}]}]})");
    }
    void TearDown() override { AnimatorController::ClearCache(); }

    // Belongs to the fixture and so outlives the Engine that a test body creates on its folder.
    test::TempContent content;
};

TEST_F(AnimatorTest, ScrubMovesChildrenToTheKeyframeAndFiresEachPassedEventOnce) {
    Engine engine({content.Root()});
    // The load returns an error text or nothing, so false means success.
    ASSERT_FALSE(engine.LoadSceneNow("Site"));
    GameObject& crane = *engine.Find("/Crane");
    auto* animator = crane.GetComponent<Animator>();
    auto* probe = crane.GetComponent<AnimProbe>();
    Transform* hook = engine.Find("/Crane/Arm/Hook") ? &engine.Find("/Crane/Arm/Hook")->GetTransform() : nullptr;
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->Play("Lift", 0, 0.5f);  // 1 s into a 2 s clip
    EXPECT_EQ(hook->LocalPosition(), Vec3(0.0f, -2.0f, 0.0f));
    EXPECT_NEAR(hook->Parent()->LocalEulerAngles().x, 30.0f, 1e-3f);
    // The event sits exactly at 1 s, where the scrub lands, and counts as passed. It fires inside
    // Play, as no frame has run yet.
    EXPECT_EQ(probe->clanks, std::vector<int>{5});
    // Staying at 1 s and then moving on to 2 s must not fire the event at 1 s a second time.
    animator->Play("Lift", 0, 0.5f);
    animator->Play("Lift", 0, 1.0f);
    EXPECT_EQ(hook->LocalPosition(), Vec3(0.0f, -4.0f, 0.0f));
    EXPECT_EQ(probe->clanks.size(), 1u);
    animator->Play("Lift", 0, 0.2f);  // backwards: nothing fires
    EXPECT_EQ(probe->clanks.size(), 1u);
    // The step back left the clip at 0.4 s, so going to 1.4 s crosses 1 s anew.
    animator->Play("Lift", 0, 0.7f);  // forward over the event again
    EXPECT_EQ(probe->clanks.size(), 2u);
}

TEST_F(AnimatorTest, StateScrubbedEveryFrameStaysWhereItIsPutWhateverTheUpdateOrder) {
    for (bool scrubberFirst : {true, false}) {
        Engine engine({content.Root()});
        // Components update in creation order: make the scrubber before or after the animator.
        AnimScrubber* scrubber = scrubberFirst ? engine.CreateObject("Driver").AddComponent<AnimScrubber>() : nullptr;
        // The load must leave an already created Driver in place, because scrubber still points
        // into it.
        ASSERT_FALSE(engine.LoadSceneNow("Site", true));
        if (!scrubber) scrubber = engine.CreateObject("Driver").AddComponent<AnimScrubber>();
        scrubber->animator = engine.Find("/Crane")->GetComponent<Animator>();
        scrubber->position = 0.25f;
        // If the clip's own clock added even one 0.1 s frame to the scrubbed 0.5 s, the hook would
        // stand at -1.2 instead of -1.
        engine.RunFrames(5, 0.1f);
        EXPECT_EQ(engine.Find("/Crane/Arm/Hook")->GetTransform().LocalPosition(), Vec3(0.0f, -1.0f, 0.0f))
            << (scrubberFirst ? "scrubber updates first" : "animator updates first");
    }
}

TEST_F(AnimatorTest, TriggersAndBoolsDriveTransitions) {
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Site"));
    auto* animator = engine.Find("/Crane")->GetComponent<Animator>();
    animator->SetTrigger("Shake");
    engine.Frame(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Shake");
    engine.RunFrames(6, 0.1f);  // the 0.5 s state ends and goes back by exit time
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetBool("Lifting", true);
    engine.Frame(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Lift");
    engine.RunFrames(5, 0.1f);  // an any-state transition does not restart its own target
    // Five frames make 0.5 s of 2 s, so the frame that took the transition adds no time of its
    // own. Lifting is still true, and a restart on each frame would hold the time near 0.
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4f);
}

TEST_F(AnimatorTest, BrokenControllerFileIsRefusedWithFileAndPointer) {
    // Replaces the fixture's good controller before any engine has read it.
    content.Write("animations/Crane.json", R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": [[0, [0,0,0]]]}]}]})");
    Engine engine({content.Root()});
    auto err = engine.LoadSceneNow("Site");
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("animations/Crane.json: /states/0/tracks/0/property"), std::string::npos) << *err;
    std::string error;
    // The path leads out of the animations folder to the scene file, which does exist, and still
    // yields no controller.
    EXPECT_FALSE(AnimatorController::Load("../scenes/Site", error));
}

// Wrong types are refused with their pointer, never thrown past the loader or wrapped into range.
TEST(AnimatorControllerTest, WrongTypesAreRefusedWithThePointer) {
    // A valid state, so that the transition is the one fault in the cases that use it.
    const std::string state = R"({"name": "A", "tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]]]}]})";
    // The argument 1099511627776 is 2^40, which would wrap to 0 in 32 bits, and 1e39 lies above
    // the largest float, about 3.4e38.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"states": [)" + state + R"(], "transitions": [{"from": 3, "to": "A"}]})", "/transitions/0/from: expected a string, found 3"},
        {R"({"states": [)" + state + R"(], "transitions": [{"from": "*", "to": null}]})", "/transitions/0/to: expected a string, found null"},
        {R"({"states": [{"name": "A", "tracks": [{"property": 5, "keys": [[0, [1, 1, 1]]]}]}]})", "/states/0/tracks/0/property: expected a string, found 5"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "method": "Hit", "arg": 1099511627776}]}]})", "/states/0/events/0/arg: expected a whole number from"},
        {R"({"states": [{"name": "A", "speed": 1e39}]})", "/states/0/speed: expected a number within the float range"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [[0, [1, 1]]]}]}]})", "/states/0/tracks/0/keys/0/1: expected a list of 3 numbers"},
    };
    for (const auto& [text, fault] : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(Json::parse(text), error)) << text;
        // Compares the start of the message, so a case may leave out the wording that follows,
        // such as the limits of the number range.
        EXPECT_EQ(error.rfind(fault, 0), 0u) << error;
    }
}

}  // namespace
}  // namespace gb
