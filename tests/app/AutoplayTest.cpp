/*
 * Exercises the autoplay pilot at three depths: parsing a JSON plan into a flat list of steps or a
 * list of faults, running short plans on a small scene with a test arm, and winning level 3 with
 * its shipped plan. The parser tests need no engine; they compare the first fault with an expected
 * beginning. The fixture writes its scene to a temporary content folder, loads it and hands plans
 * to RunAutoplay, then reads the result and the arm. Prefs and slider channels are static and
 * outlive an Engine, so the tests that run one reset the static state before building it and again
 * at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <fmt/format.h>

#include "app/Autoplay.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/Time.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/frontend/LevelSelectionScript1.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "game/machines/SliderHandler.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

// A parse has two outcomes here: steps with no faults, or at least one fault and an empty step
// list, so a plan with one bad step among good ones yields nothing to run.
TEST(AutoplayPlanTest, GoodPlanReadsWithDefaultsAndBrokenStepsAreReportedByPointer) {
    std::vector<std::string> faults;
    const auto steps = ParseAutoplayPlan(Json::parse(R"([
        {"do": "press", "path": "/Canvas/HUD/StartButton"},
        {"do": "drive_to", "tag": "park", "max_kmh": 35},
        {"do": "hold", "seconds": 5},
        {"do": "wait_until", "complete": true, "timeout": 30}])"),
                                         "plan.json", faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[1].kind, "drive_to");
    EXPECT_EQ(steps[1].tag, "park");
    // The plan leaves this distance out, so 1.5 is what the parser fills in.
    EXPECT_EQ(steps[1].stopWithin, 1.5f);
    EXPECT_EQ(steps[1].maxKmh, 35.0f);
    EXPECT_EQ(steps[2].seconds, 5.0f);
    // A wait_until step carries its condition keys directly, not under an "until" key, yet they
    // end up in the until member.
    EXPECT_EQ(steps[3].until->kind, AutoplayCondition::Kind::Complete);

    struct Case {
        const char* plan;
        const char* fault;
    };
    // Each fault reads file, JSON pointer, reason. Pointers count from zero, so /1/do is the "do"
    // of the second step. A missing key or a clash between keys is reported at the object holding
    // them, a bad value or an unknown key at the key itself. Only the start of the text is listed,
    // so the rest of a message may change freely.
    const Case cases[] = {
        {R"({"do": "press"})", "p.json: /: expected a list of steps"},
        {R"([])", "p.json: /: the plan has no steps"},
        {R"([{"do": "wait", "seconds": 1}, {"do": "fly"}])", "p.json: /1/do: unknown step \"fly\""},
        {R"([{"do": "press"}])", "p.json: /0: missing \"path\""},
        {R"([{"do": "press", "path": "Canvas/GotIt"}])", "p.json: /0/path: expected a path from the top"},
        {R"([{"do": "drive_to", "tag": "park", "path": "/A"}])", "p.json: /0: give exactly one of"},
        {R"([{"do": "drive_to", "tag": "park", "max_kmh": -3}])", "p.json: /0/max_kmh: expected a number above 0"},
        {R"([{"do": "hold", "seconds": "5"}])", "p.json: /0/seconds: expected a number"},
        {R"([{"do": "hold", "seconds": 5, "speed": 3}])", "p.json: /0/speed: unknown key"},
        {R"([{"do": "wait_until", "complete": false}])", "p.json: /0/complete: only true"},
        {R"([3])", "p.json: /0: expected a step object"},
        {R"([{"do": "slider", "path": "/S", "channel": 1, "value": 1, "seconds": 1}])", "p.json: /0: give exactly one of \"path\" and \"channel\""},
        {R"([{"do": "slider", "channel": 14, "value": 1, "seconds": 1}])", "p.json: /0/channel: expected a whole number from 1 to 13"},
        {R"([{"do": "slider", "channel": 1, "value": 1}])", "p.json: /0: give exactly one of \"seconds\", \"until\" and \"target\""},
        {R"([{"do": "slider", "channel": 1, "target": {"path": "/A", "axis": "y", "angle": "x", "to": 1}}])", "p.json: /0/target: give exactly one of \"axis\" and \"angle\""},
        {R"([{"do": "slider", "channel": 1, "target": {"path": "/A", "axis": "w", "to": 1}}])", "p.json: /0/target/axis: expected \"x\", \"y\" or \"z\""},
        {R"([{"do": "slider", "channel": 1, "gain": 0, "target": {"path": "/A", "axis": "y", "to": 1}}])", "p.json: /0/gain: expected a number other than 0"},
        {R"([{"do": "slider", "channel": 1, "value": 1, "target": {"path": "/A", "axis": "y", "to": 1}}])", "p.json: /0/value: a slider steered toward a target sets its own"},
        {R"([{"do": "button", "path": "/B", "seconds": 1, "until": {"complete": true}}])", "p.json: /0: give exactly one of \"seconds\" and \"until\""},
        {R"([{"do": "button", "path": "/B", "until": {"complete": true, "fill": "/F", "at_least": 1}}])", "p.json: /0/until: give exactly one of \"complete\""},
        {R"([{"do": "button", "path": "/B", "until": {"fill": "/F"}}])", "p.json: /0/until: missing \"at_least\""},
        {R"([{"do": "key", "key": "Banana", "seconds": 1}])", "p.json: /0/key: unknown key \"Banana\""},
        {R"([{"do": "wait", "seconds": 1}, {"do": "machine", "pro": true}])", "p.json: /1/do: the machine is picked in the first step"},
        {R"([{"do": "machine"}])", "p.json: /0: missing \"pro\""},
        {R"([{"do": "wait_until", "distance": ["/A"], "below": 2}])", "p.json: /0/distance: expected two object paths"},
        {R"([{"do": "wait_until", "field": {"path": "/A", "component": "X"}, "equals": 1}])", "p.json: /0/field: missing \"field\""},
        {R"([{"do": "wait_until", "field": {"path": "/A", "component": "X", "field": "f"}, "equals": 1, "at_least": 1}])", "p.json: /0: a field condition takes exactly one"},
        {R"([{"do": "wait", "seconds": 1e9}])", "p.json: /0/seconds: expected a number from 0 to 1e+06"},
        {R"([{"do": "wait", "seconds": 1, "timeout": 3}])", "p.json: /0/timeout: unknown key"},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so that f[0] is this plan's first fault and not one left by
        // the case before.
        std::vector<std::string> f;
        EXPECT_TRUE(ParseAutoplayPlan(Json::parse(c.plan), "p.json", f).empty()) << c.plan;
        // Ends the test here if nothing was reported, because the next line reads f[0].
        ASSERT_FALSE(f.empty()) << c.plan;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the fault begins with the expected text; a match further in gives npos.
        EXPECT_EQ(f[0].rfind(c.fault, 0), 0u) << c.plan << " gave " << f[0];
    }
}

// An include is replaced by the steps of the named plan. Plan names are relative to autoplay/ and
// go without the .json ending.
TEST(AutoplayPlanTest, IncludedPlansStandForTheirStepsAndTheirFaultsNameTheirOwnFile) {
    test::TempContent content;
    std::filesystem::create_directories(std::filesystem::path(content.Root()) / "autoplay/zones");
    content.Write("autoplay/zones/Pit.json", R"([{"do": "wait", "seconds": 2}, {"do": "press", "path": "/Canvas/Go"}])");
    // The broken step is the second one, so its fault must point to /1 in this file even though
    // the include that pulls it in is step 0 of the outer plan.
    content.Write("autoplay/zones/Bad.json", R"([{"do": "wait", "seconds": 1}, {"do": "press"}])");
    // A plan that includes itself would unfold without end, so the parser has to notice the
    // repeated name and stop.
    content.Write("autoplay/zones/Loop.json", R"([{"do": "include", "plan": "zones/Loop"}])");
    // The machine step comes first in this file and is included as the first step of the outer
    // plan, and is still refused: being first counts only in the outermost plan.
    content.Write("autoplay/zones/Pick.json", R"([{"do": "machine", "pro": true}])");
    const AutoplayFolder folder{content.Root(), ""};
    std::vector<std::string> faults;
    const auto steps = ParseAutoplayPlan(Json::parse(R"([{"do": "wait", "seconds": 1},
        {"do": "include", "plan": "zones/Pit"}, {"do": "include", "plan": "zones/Pit"}])"), "free.json", faults, folder);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    // One wait plus two copies of the two Pit steps gives 1 + 2 * 2 = 5. Including the same plan
    // twice in a row is allowed; only a plan inside itself is a fault.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[1].seconds, 2.0f);
    EXPECT_EQ(steps[4].path, "/Canvas/Go");

    struct Case {
        const char* plan;
        const char* fault;
    };
    // The file named in a fault is the one that holds the bad step. A missing plan or a name
    // leading out of autoplay/ is the fault of the including file, while a bad step inside an
    // included plan belongs to that plan.
    const Case cases[] = {
        {R"([{"do": "include", "plan": "zones/Bad"}])", "autoplay/zones/Bad.json: /1: missing \"path\""},
        {R"([{"do": "include", "plan": "zones/Gone"}])", "free.json: /0/plan: no plan autoplay/zones/Gone.json"},
        {R"([{"do": "include", "plan": "../scenes/GamePlay"}])", "free.json: /0/plan: expected a plan name below autoplay/"},
        {R"([{"do": "include"}])", "free.json: /0: missing \"plan\""},
        {R"([{"do": "include", "plan": "zones/Pit", "seconds": 3}])", "free.json: /0/seconds: unknown key"},
        {R"([{"do": "include", "plan": "zones/Loop"}])", "autoplay/zones/Loop.json: /0/plan: \"zones/Loop\" includes itself"},
        {R"([{"do": "include", "plan": "zones/Pick"}])", "autoplay/zones/Pick.json: /0/do: the machine is picked in the first step"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> f;
        EXPECT_TRUE(ParseAutoplayPlan(Json::parse(c.plan), "free.json", f, folder).empty()) << c.plan;
        ASSERT_FALSE(f.empty()) << c.plan;
        EXPECT_EQ(f[0].rfind(c.fault, 0), 0u) << c.plan << " gave " << f[0];
    }
    // A plan that is not read from the content folder includes nothing.
    std::vector<std::string> f;
    // No folder is passed here, so there is nowhere to look the included plan up, and the include
    // step itself becomes the fault.
    EXPECT_TRUE(ParseAutoplayPlan(Json::parse(R"([{"do": "include", "plan": "zones/Pit"}])"), "plan", f).empty());
    ASSERT_FALSE(f.empty());
    EXPECT_EQ(f[0].rfind("plan: /0/do: this plan is not read from the content folder", 0), 0u) << f[0];
}

// A repeat is unrolled while parsing, so the result stays a flat list and holds no loop step.
TEST(AutoplayPlanTest, ARepeatStandsForItsStepsTheGivenNumberOfTimes) {
    std::vector<std::string> faults;
    const auto steps = ParseAutoplayPlan(Json::parse(R"([{"do": "wait", "seconds": 1},
        {"do": "repeat", "times": 3, "steps": [{"do": "slider", "channel": 9, "value": 1, "seconds": 1.5},
                                               {"do": "slider", "channel": 9, "value": -1, "seconds": 1.5}]},
        {"do": "press", "path": "/Canvas/Go"}])"), "p.json", faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    // One wait, three rounds of two slider steps and one press: 1 + 3 * 2 + 1 = 8.
    ASSERT_EQ(steps.size(), 8u);
    for (int n = 0; n < 3; ++n) {
        // Round n starts at index 1 + 2n, so the +1 steps sit at 1, 3 and 5 and the -1 steps at 2,
        // 4 and 6.
        EXPECT_EQ(steps[1 + 2 * n].value, 1.0f);
        EXPECT_EQ(steps[2 + 2 * n].value, -1.0f);
    }
    EXPECT_EQ(steps[7].path, "/Canvas/Go");
    // Without an "until" on the repeat, the unrolled steps carry no skip condition.
    EXPECT_FALSE(steps[1].skipWhen);
    // An "until" on the repeat turns into skipWhen on the unrolled steps. The count does not
    // change: two rounds of one step still give two entries, and the second round's copy is the
    // one checked.
    const auto stopped = ParseAutoplayPlan(Json::parse(R"([{"do": "repeat", "times": 2, "until": {"active": "/Canvas/Done"},
        "steps": [{"do": "wait", "seconds": 1}]}])"), "p.json", faults);
    ASSERT_EQ(stopped.size(), 2u);
    ASSERT_TRUE(stopped[1].skipWhen);
    EXPECT_EQ(stopped[1].skipWhen->path, "/Canvas/Done");

    struct Case {
        const char* plan;
        const char* fault;
    };
    // Faults inside the repeated list extend the pointer, as in /0/steps/0. The last plan breaks
    // two rules, a machine step out of place and no "pro" key, and the misplaced step has to be
    // reported first.
    const Case cases[] = {
        {R"([{"do": "repeat", "times": 2, "steps": [{"do": "wait"}]}])", "p.json: /0/steps/0: missing \"seconds\""},
        {R"([{"do": "repeat", "steps": [{"do": "wait", "seconds": 1}]}])", "p.json: /0: missing \"times\""},
        {R"([{"do": "repeat", "times": 0, "steps": [{"do": "wait", "seconds": 1}]}])", "p.json: /0/times: expected a whole number from 1 to 100"},
        {R"([{"do": "repeat", "times": 2, "steps": []}])", "p.json: /0/steps: expected a non-empty list"},
        {R"([{"do": "repeat", "times": 2, "steps": [{"do": "machine"}]}])", "p.json: /0/steps/0/do: the machine is picked in the first step"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> f;
        EXPECT_TRUE(ParseAutoplayPlan(Json::parse(c.plan), "p.json", f).empty()) << c.plan;
        ASSERT_FALSE(f.empty()) << c.plan;
        EXPECT_EQ(f[0].rfind(c.fault, 0), 0u) << c.plan << " gave " << f[0];
    }
}

/// A machine arm for the pilot's fixture: channel 1 lifts it at 2 m/s, channel 2 turns it at
/// 45 degrees per second, channel 3 extends it at 1 m/s; a held drill button fills the bar at
/// half a bar per second; Space counts jumps.
class TestArm : public Behaviour {
public:
    // Just a number; no transform moves with it. Plans reach it by name as a field target, which
    // tests steering toward something other than a position or an angle.
    float extension = 0.0f;
    bool drilling = false;
    // Counts the updates during which the drill was held. It is not registered, so only the C++
    // checks read it, never a plan.
    int drillFrames = 0;
    int jumps = 0;
    Ref<Image> bar;
    // Called by the Drill button's pointer events in the fixture scene, with true on press and
    // false on release.
    void Drill(bool on) { drilling = on; }
    // The channel values act as speeds, not positions: the arm keeps moving while a slider is off
    // centre and stops only at 0. A channel 1 value of -1 held for half a second lowers the arm by
    // 1 m.
    void Update() override {
        const float dt = Time::DeltaTime();
        GetTransform().SetPosition(GetTransform().Position() + Vec3(0.0f, 2.0f * SliderHandler::Slider1Val * dt, 0.0f));
        GetTransform().Rotate(Vec3(0.0f, 45.0f * SliderHandler::Slider2Val * dt, 0.0f));
        extension += SliderHandler::Slider3Val * dt;
        if (drilling) {
            ++drillFrames;
            bar->SetFillAmount(bar->GetFillAmount() + 0.5f * dt);
        }
        // True only in the frame the key goes down, so holding Space for many frames adds one
        // jump.
        if (Input::GetKeyDown(Key::Space)) ++jumps;
    }
};
// These names are what the scene's JSON and the plans' "field" conditions look up; a member left
// out here cannot be set or read by either.
GB_REGISTER(TestArm)
    .Field(GB_MEMBER(extension))
    .Field(GB_MEMBER(drilling))
    .Field(GB_MEMBER(jumps))
    .Field(GB_MEMBER(bar))
    .Method(GB_MEMBER(Drill));

/// Three spring-back control sliders on the machine channels, a drill button and a bar.
class PilotFixture : public ::testing::Test {
protected:
    // Resets first, then writes the scene, then builds the engine on that folder. A failed load is
    // fatal, and the test framework then skips the test body, so the tests can rely on the objects
    // being there.
    void SetUp() override {
        StaticState::ResetAll();
        std::string sliders, channels;
        for (int n = 1; n <= 3; ++n) {
            // Doubled braces are literal ones for fmt. Each slider reports its value to the
            // SliderHandler method of its own number, and its entry ends in a comma because the
            // Bar object follows the sliders in the list.
            sliders += fmt::format(R"({{"name": "S{0}", "components": [{{"type": "RectTransform"}}, {{"type": "Slider",
                "minValue": -1, "maxValue": 1, "springBack": true,
                "onValueChanged": [{{"target": "/Controls", "component": "SliderHandler", "method": "Slider{0}Value"}}]}}]}},)", n);
            // Gives SliderHandler the slider object belonging to each channel. The text starts
            // with a comma because it is appended after the component's "type" entry.
            channels += fmt::format(R"(, "slider{0}": "/Canvas/S{0}")", n);
        }
        // The channel entries go in at {0} and the slider objects at {1}. Marker stands at y = 3
        // as the height to steer to, and Off is inactive so that a press on it can never succeed.
        content.Write("scenes/Pilot.json", fmt::format(R"({{"objects": [
            {{"name": "Controls", "components": [{{"type": "SliderHandler"{0}}}]}},
            {{"name": "Arm", "components": [{{"type": "TestArm", "bar": "/Canvas/Bar"}}]}},
            {{"name": "Marker", "position": [0, 3, 0]}},
            {{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [{1}
                {{"name": "Bar", "components": [{{"type": "RectTransform"}}, {{"type": "Image", "fillMethod": "Horizontal", "fillAmount": 0}}]}},
                {{"name": "Off", "active": false, "components": [{{"type": "RectTransform"}}, {{"type": "Button"}}]}},
                {{"name": "Drill", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}, {{"type": "PointerEvents",
                    "onPointerDown": [{{"target": "/Arm", "method": "Drill", "arg": true}}],
                    "onPointerUp": [{{"target": "/Arm", "method": "Drill", "arg": false}}]}}]}}
            ]}}
        ]}})", channels, sliders));
        engine = std::make_unique<Engine>(ContentPaths{content.Root()});
        ASSERT_FALSE(engine->LoadSceneNow("Pilot"));
        engine->Frame(1.0f / 60.0f);
    }
    // The engine goes first, so whatever the scene leaves in static state while it is torn down is
    // cleared by the reset.
    void TearDown() override {
        engine.reset();
        StaticState::ResetAll();
    }
    // Runs on the fixture's engine as it stands, so a second call in the same test continues from
    // where the first left the arm. The scene has no level to win; the tests look at stepsDone and
    // error instead of won. The 3 shows up as "level 3" in the result line.
    AutoplayResult Run(const char* plan) {
        AutoplayOptions options;
        options.plan = Json::parse(plan);
        options.finish = false;
        return RunAutoplay(*engine, 3, options);
    }
    TestArm& Arm() { return *engine->Find("/Arm")->GetComponent<TestArm>(); }

    // Declared before the engine, so it is destroyed after it and the folder outlives the engine
    // that reads from it.
    test::TempContent content;
    std::unique_ptr<Engine> engine;
};

TEST_F(PilotFixture, SlidersSteerTowardTargetsAndLetGo) {
    // The first step lowers the arm to about y = -1, so the second has to reverse and climb some 4
    // m to the marker. Arm and marker share x and z, so the final distance is purely the
    // difference in height.
    const AutoplayResult r = Run(R"([
        {"do": "slider", "path": "/Canvas/S1", "value": -1, "seconds": 0.5},
        {"do": "slider", "channel": 1, "target": {"path": "/Arm", "axis": "y", "to": "/Marker"}, "gain": 2, "tolerance": 0.05},
        {"do": "slider", "channel": 2, "target": {"path": "/Arm", "angle": "y", "to": -20}, "gain": 0.1, "tolerance": 1},
        {"do": "slider", "channel": 3, "target": {"field": {"path": "/Arm", "component": "TestArm", "field": "extension"}, "to": 1.5},
         "max": 0.5, "min": 0.1, "tolerance": 0.02},
        {"do": "wait_until", "distance": ["/Arm", "/Marker"], "below": 0.1}])");
    EXPECT_TRUE(r.stepsDone) << r.error;
    const Transform& arm = Arm().GetTransform();
    EXPECT_NEAR(arm.Position().y, 3.0f, 0.1f);
    // -20 degrees is reached the short way round, not by turning 340 degrees.
    EXPECT_NEAR(arm.LocalEulerAngles().y, 340.0f, 1.5f);
    EXPECT_NEAR(Arm().extension, 1.5f, 0.03f);
    for (float channel : {SliderHandler::Slider1Val, SliderHandler::Slider2Val, SliderHandler::Slider3Val}) {
        EXPECT_EQ(channel, 0.0f);  // every slider sprang back when let go
    }
}

TEST_F(PilotFixture, ButtonsAndKeysAreHeldForATimeOrUntilAConditionHolds) {
    // At 60 frames a second the first hold lasts 60 frames and fills the bar to 0.5. The wait
    // leaves it there, and the second hold needs 0.25 / 0.5 = 0.5 s, another 30 frames, to reach
    // 0.75.
    const AutoplayResult r = Run(R"([
        {"do": "button", "path": "/Canvas/Drill", "seconds": 1},
        {"do": "wait", "seconds": 0.5},
        {"do": "button", "path": "/Canvas/Drill", "until": {"fill": "/Canvas/Bar", "at_least": 0.75}},
        {"do": "key", "key": "Space", "until": {"field": {"path": "/Arm", "component": "TestArm", "field": "jumps"}, "equals": 1}},
        {"do": "wait_until", "field": {"path": "/Arm", "component": "TestArm", "field": "drilling"}, "equals": false}])");
    EXPECT_TRUE(r.stepsDone) << r.error;
    // 60 + 30 frames, with two to spare for the frames in which the press and release take effect.
    EXPECT_NEAR(Arm().drillFrames, 90, 2);
    EXPECT_FALSE(Arm().drilling);
    EXPECT_EQ(Arm().jumps, 1);
    EXPECT_GE(Arm().bar->GetFillAmount(), 0.75f);
    engine->Frame(1.0f / 60.0f);  // a released key reads as up from the next frame
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(PilotFixture, AStepThatCannotFinishFailsThePlanNamingTheStep) {
    // The cases run in this order on one engine. The third expects the arm to start at y = 0,
    // which holds because the two before it never move it: at a slider value of 0.1 and 2 m/s it
    // then rises 0.2 m in the second allowed. Step numbers count from zero, and the fill case
    // shows that a wait_until without a timeout gives up after 30 s.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"do": "wait", "seconds": 0.1},
             {"do": "wait_until", "field": {"path": "/Arm", "component": "TestArm", "field": "jumps"}, "equals": 5, "timeout": 0.5}])",
         "step 1 wait_until: timed out after 0.5 s (TestArm.jumps is 0, wanted 5)"},
        {R"([{"do": "slider", "channel": 1, "target": {"path": "/Nope", "axis": "y", "to": 1}}])", "step 0 slider: no object at /Nope"},
        {R"([{"do": "slider", "channel": 1, "target": {"path": "/Arm", "axis": "y", "to": 9}, "max": 0.1, "timeout": 1}])",
         "step 0 slider: timed out after 1 s (/Arm position y is 0.200, wanted 9.000)"},
        {R"([{"do": "button", "path": "/Canvas/Off", "seconds": 1, "timeout": 0.5}])",
         "step 0 button: timed out after 0.5 s (no shown button at /Canvas/Off)"},
        {R"([{"do": "wait_until", "fill": "/Arm", "at_least": 1}])", "step 0 wait_until: timed out after 30 s (no image at /Arm)"},
        {R"([{"do": "machine", "pro": true}])", "step 0 machine: this level's machine has no pro version"},
    };
    for (const auto& [plan, error] : cases) {
        const AutoplayResult r = Run(plan);
        EXPECT_FALSE(r.stepsDone) << plan;
        // Compares only as many characters as the expected text has, so more detail may follow it.
        EXPECT_EQ(r.error.substr(0, std::string(error).size()), error) << r.error;
        EXPECT_EQ(r.line, "level 3: not ended: " + r.error);
    }
}

TEST_F(PilotFixture, ARunStoppedFromOutsideSaysSoInsteadOfBlamingTheStep) {
    // A window's frame limit ends the run mid-step; the step itself had 10 s to go.
    for (const bool withReason : {true, false}) {
        AutoplayOptions options;
        options.plan = Json::parse(R"([{"do": "wait", "seconds": 0.2},
            {"do": "wait_until", "field": {"path": "/Arm", "component": "TestArm", "field": "jumps"}, "equals": 5, "timeout": 10}])");
        // Takes over the stepping of the engine; returning false ends the run. The thirtieth call
        // still plays its frame before it stops, which makes 30 / 60 = 0.5 s. The counter lives in
        // the lambda, so each pass starts again from zero.
        options.frame = [&, frames = 0]() mutable {
            engine->Frame(1.0f / 60.0f);
            return ++frames < 30;
        };
        if (withReason) options.stopReason = [] { return std::string("stopped by the frame limit of 30 frames"); };
        const AutoplayResult r = RunAutoplay(*engine, 3, options);
        EXPECT_FALSE(r.stepsDone);
        // The time given is that of the whole run: the wait used 0.2 s of it, so the stopped step
        // itself had run for only about 0.3 s. Without a stopReason a general wording is used.
        EXPECT_EQ(r.error, withReason ? "step 1 wait_until: stopped by the frame limit of 30 frames after 0.5 s"
                                      : "step 1 wait_until: the run was stopped after 0.5 s");
        EXPECT_EQ(r.line.find("timed out"), std::string::npos) << r.line;
    }
}

TEST(AutoplayPlanTest, ShippedPlansAreValid) {
    const auto faults = ValidateAutoplayContent(GB_CONTENT_DIR, "content");
    for (const auto& f : faults) ADD_FAILURE() << f;
    // A folder without plans could have no faults to report, so the presence of the level 3 plan,
    // which the next test reads, is checked separately.
    EXPECT_TRUE(std::filesystem::exists(AutoplayPlanPath(GB_CONTENT_DIR, 3)));
}

/// The level 3 template from the real content under a hub built in code: the pilot drives the
/// regular or the pro transport truck along the road onto the marker and holds it there until
/// the level is won.
TEST(AutoplayLevelTest, PilotDrivesEitherLevel3TruckOntoTheMarkerAndWins) {
    for (const bool pro : {false, true}) {
        SCOPED_TRACE(pro ? "pro truck" : "regular truck");
        StaticState::ResetAll();
        // Ownership and the pick are both set after the reset and before the level is
        // instantiated, so they are in place when it chooses its truck.
        PlayerPrefs::SetInt("Vehicle6Status", pro ? 1 : 0);
        VehicleSelectionScript::isProVehicle = pro;
        test::TempContent plans;
        const std::string plan = plans.Root() + "/level03.json";
        // The shipped route, without the presses of the scene's buttons this fixture lacks.
        Json shipped;
        std::string err;
        ASSERT_TRUE(SceneBuilder::ReadJson(AutoplayPlanPath(GB_CONTENT_DIR, 3), "level03.json", shipped, err)) << err;
        Json steps = Json::array();
        for (const Json& step : shipped) {
            // Only presses at the top level are dropped; one inside a repeat would stay. Each
            // entry has to be an object with a "do" key.
            if (step["do"] != "press") steps.push_back(step);
        }
        plans.Write("level03.json", steps.dump());
        PlayerPrefs::SetInt("C_Level", 3);
        Engine engine;
        GameObject& hubObject = engine.CreateObject("Hub");
        auto* hub = hubObject.AddComponent<GamePlayScript>();
        // Indexed by level - 1, so three entries are needed for level 3 to have a time. The bounds
        // on secondsLeft below are fractions of this 180.
        hub->LevelTime = {180.0f, 180.0f, 180.0f};
        hub->filler = engine.CreateObject("ParkBar").AddComponent<Image>();
        hub->filler->SetFillAmount(0.0f);
        hub->CompleteDialog = &engine.CreateObject("CompleteDialog");
        hub->FailDialog = &engine.CreateObject("FailDialog");
        hub->CompleteDialog->SetActive(false);
        hub->FailDialog->SetActive(false);
        const DrivingButtonRole roles[] = {DrivingButtonRole::Throttle, DrivingButtonRole::Brake, DrivingButtonRole::Left,
                                           DrivingButtonRole::Right};
        // The hub scene has no HUD, so one button is created for each driving role.
        for (DrivingButtonRole role : roles) engine.CreateObject("Button").AddComponent<DrivingButton>()->role = role;
        BuildResult level = engine.Instantiate(Prefab{"Level03"});
        ASSERT_TRUE(level) << level.error;
        // One frame lets the level's objects start and settle their machine before the countdown
        // begins.
        engine.Frame(1.0f / 60.0f);
        // Called directly because the button presses were taken out of the plan.
        hub->GameStartFun();

        AutoplayOptions options;
        options.planPath = plan;
        std::string log;
        options.log = [&](const std::string& line) { log += line + "\n"; };
        const AutoplayResult r = RunAutoplay(engine, 3, options);
        // Fatal on failure, since the next line dereferences the driven vehicle.
        ASSERT_TRUE(VehicleController::FindDriven());
        EXPECT_EQ(VehicleController::FindDriven()->GetGameObject().name, pro ? "TransportTruckPro" : "TransportTruck");
        EXPECT_TRUE(r.won) << r.line << "\n" << log;
        // The cash counts whole seconds, cut off, while the line rounds to a tenth: 75.96 s left
        // prints as 76.0 but pays 1075.
        EXPECT_EQ(r.line, fmt::format("level 3: won, {:.1f} s left, cash {}", r.secondsLeft, 1000 + static_cast<int>(r.secondsLeft)));
        // A fair time: the pilot, who knows the level, wins with a quarter to two thirds of it left.
        EXPECT_GT(r.secondsLeft, 180.0f / 4.0f);
        // With 180 s on the clock the allowed window runs from 45 to 120 s left.
        EXPECT_LT(r.secondsLeft, 180.0f * 2.0f / 3.0f);
        StaticState::ResetAll();
    }
}

/// The whole gameplay scene as the player gets it: the pilot reads the objective, starts the
/// countdown, drives and parks with the on-screen controls, and the level is won and paid.
TEST(AutoplayLevelTest, WinsLevel3OnTheGameplayScene) {
    if (!std::filesystem::exists(std::string(GB_CONTENT_DIR) + "/scenes/GamePlay.json")) {
        GTEST_SKIP() << "no gameplay scene yet";
    }
    StaticState::ResetAll();
    PlayerPrefs::SetInt("C_Level", 3);
    // The gameplay scene is loaded directly, without the level selection, so this static count is
    // set by hand, after the reset.
    LevelSelectionScript1::totalLevelsNum = 26;
    Engine engine;
    ASSERT_FALSE(engine.LoadSceneNow("GamePlay"));
    std::string log;
    // Neither a plan nor a path is set, so RunAutoplay finds the plan from the level number, with
    // the presses of the scene's buttons still in it.
    AutoplayOptions options;
    options.log = [&](const std::string& line) { log += line + "\n"; };
    const AutoplayResult r = RunAutoplay(engine, 3, options);
    EXPECT_TRUE(r.won) << r.line << "\n" << log;
    EXPECT_EQ(r.cash, 1000 + static_cast<int>(r.secondsLeft));
    EXPECT_EQ(r.line, fmt::format("level 3: won, {:.1f} s left, cash {}", r.secondsLeft, r.cash));
    StaticState::ResetAll();
}

}  // namespace
}  // namespace gb
