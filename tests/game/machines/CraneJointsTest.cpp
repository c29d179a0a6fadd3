/*
 * Tests how crane parts follow the sliders, from the shared joint rule up to the separate crane
 * classes. Direct joints turn or shift a transform at a fixed rate between limits, and scrubbed
 * joints keep a stored position between 0 and an upper limit and set an animation clip to it. The
 * sliders are static fields, so the tests write them, run frames and read the part or the stored
 * position. The table tests repeat SetUp and TearDown for each row, so that one crane's sliders
 * and dead zone do not reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/Animator.hpp"
#include "engine/media/LineRenderer.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/AutoCrane.hpp"
#include "game/machines/AutoCraneFreeMode.hpp"
#include "game/machines/CraneHuk.hpp"
#include "game/machines/CraneHydrolicScript.hpp"
#include "game/machines/DirectJoint.hpp"
#include "game/machines/ForkLifterPro.hpp"
#include "game/machines/OilCrane.hpp"
#include "game/machines/PendulamCrane.hpp"
#include "game/machines/SliderHandler.hpp"
#include "game/machines/TowerCrane.hpp"

namespace gb {
namespace {

// All times are whole numbers of this step: 50 frames make one second.
constexpr float kStep = 0.02f;

/// One crane with its parts as children, in an engine of its own.
class CraneJointsTest : public ::testing::Test {
public:
    // The old engine goes first, so its objects are gone before the static state they may use is
    // reset. This order also lets the table tests call SetUp again while an engine from the
    // framework's own call exists.
    void SetUp() override {
        engine.reset();
        StaticState::ResetAll();
        Debug::SetQuiet(true);
        engine = std::make_unique<Engine>();
        crane = &engine->CreateObject("Crane");
    }
    void TearDown() override {
        engine.reset();
        StaticState::ResetAll();
    }
    GameObject& Part(const char* name) { return engine->CreateObject(name, &crane->GetTransform()); }
    void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest step count. A plain cast would drop a frame whenever
        // the float division lands just under a whole number, such as 49.999 for one second.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) engine->Frame(kStep);
    }
    /// An animator on `object` with one clip of 1 s moving the object from y = 0 to y = 1.
    Animator& Clip(GameObject& object) {
        std::string error;
        // The state has speed 0, so the clip does not advance by itself and only moves when
        // something sets its time. With keys at 0 and 1 the object's height equals the normalized
        // time, which lets a test read the scrub position from the transform.
        auto ctrl = AnimatorController::FromJson(Json::parse(R"({"states": [{"name": "Run", "speed": 0, "tracks": [
            {"path": "", "property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]}]})"),
                                                 error);
        auto* animator = object.AddComponent<Animator>();
        animator->SetController(ctrl);
        return *animator;
    }

    std::unique_ptr<Engine> engine;
    // Owned by the engine and valid only until the engine is reset, so it is fetched again in
    // SetUp.
    GameObject* crane = nullptr;
};

// The joint rule itself: rates by side of the dead zone, clamping, and the angle read back.
TEST(DirectJointTest, RatesLimitsDeadZoneAndWrapping) {
    struct Case {
        const char* what;
        DirectJoint joint;
        Vec3 startEuler;   // or the local position for position joints
        float slider, threshold, seconds, expected;
    };
    // The two numbers after the quantity are the rates for a positive and a negative slider,
    // followed by the low and high limits. With yaw, a slider of 1 gives -15 per second.
    const DirectJoint yaw{JointQuantity::Yaw, -15.0f, 15.0f, -90.0f, 90.0f};
    const DirectJoint pitch{JointQuantity::Pitch, -10.0f, 10.0f, 30.0f, 60.0f};
    const DirectJoint hook{JointQuantity::LocalY, 1.5f, -1.5f, -2.0f, -0.27f};
    // The last flag makes the joint raw: its limits of 0 and 0 are not applied, or the angle could
    // never leave 0.
    const DirectJoint rawYaw{JointQuantity::Yaw, -20.0f, 20.0f, 0.0f, 0.0f, false, true};
    // Some rows traced: 280 reads as -80, and two seconds at -15 would give -110, so it stops at
    // -90. 85 plus 15 would be 100, so it stops at 90. The raw yaw goes from 10 by 400 to 410,
    // which is 50 after a full turn.
    const Case cases[] = {
        {"positive slider, negative rate", yaw, {0, 0, 0}, 1.0f, 0.0f, 1.0f, -15.0f},
        {"negative slider, positive rate", yaw, {0, 0, 0}, -0.2f, 0.0f, 1.0f, 15.0f},
        {"read back from 350 as -10", yaw, {0, 350, 0}, 1.0f, 0.0f, 1.0f, -25.0f},
        {"clamped at the low limit", yaw, {0, 280, 0}, 1.0f, 0.0f, 2.0f, -90.0f},
        {"clamped at the high limit", yaw, {0, 85, 0}, -1.0f, 0.0f, 1.0f, 90.0f},
        {"inside the dead zone nothing moves", pitch, {45, 0, 0}, 0.3f, 0.5f, 1.0f, 45.0f},
        {"outside the dead zone it moves", pitch, {45, 0, 0}, -0.6f, 0.5f, 1.0f, 55.0f},
        {"slider at rest", pitch, {45, 0, 0}, 0.0f, 0.0f, 1.0f, 45.0f},
        {"hook held up stays exactly at its limit", hook, {0, -0.3f, 0}, 1.0f, 0.0f, 3.0f, -0.27f},
        {"raw yaw is unbounded", rawYaw, {0, 10, 0}, -1.0f, 0.0f, 20.0f, 50.0f},
    };
    // No frame is run in this test. Step is called directly with the time step, so the result
    // depends on the joint rule alone.
    Engine engine;
    for (const Case& c : cases) {
        Transform& part = engine.CreateObject(c.what).GetTransform();
        // Position joints keep their start value in the local position, all others in the Euler
        // angles.
        const bool position = c.joint.quantity == JointQuantity::LocalX || c.joint.quantity == JointQuantity::LocalY;
        if (position) part.SetLocalPosition(c.startEuler); else part.SetLocalEulerAngles(c.startEuler);
        float value = 0.0f;
        // Step works from the part's current transform on each call, so the movement adds up over
        // the loop and the last return value is the final one.
        for (int i = 0; i < static_cast<int>(c.seconds / kStep + 0.5f); ++i) value = c.joint.Step(part, c.slider, c.threshold, kStep);
        EXPECT_NEAR(value, c.expected, 1e-2f) << c.what;
        // A raw joint reads back between 0 and 360, so the expected value is brought into that
        // range first; floor makes this work for negative values too, as -30 becomes 330.
        EXPECT_NEAR(c.joint.Read(part), c.joint.raw ? value - 360.0f * std::floor(value / 360.0f) : value, 1e-2f) << c.what;
    }
    // A written angle has 0 in the axes the joint does not use.
    Transform& tilted = engine.CreateObject("Tilted").GetTransform();
    tilted.SetLocalEulerAngles(Vec3(10.0f, 20.0f, 5.0f));
    // The slider is at rest and the yaw stays at 20, yet Step still writes the rotation, and that
    // write clears the tilt of 10 and 5.
    yaw.Step(tilted, 0.0f, 0.0f, kStep);
    EXPECT_NEAR(WrapAngle(tilted.LocalEulerAngles().x), 0.0f, 1e-3f);
    EXPECT_NEAR(WrapAngle(tilted.LocalEulerAngles().z), 0.0f, 1e-3f);
    EXPECT_NEAR(tilted.LocalEulerAngles().y, 20.0f, 1e-3f);
}

// Each crane class drives its own parts from its own sliders at its own rates and limits.
TEST_F(CraneJointsTest, EachClassMovesItsPartsByItsTable) {
    struct Case {
        const char* what;
        std::function<GameObject&(CraneJointsTest&)> build;  // returns the part to watch
        // Points to the static slider itself, so the row can set it after SetUp has reset it.
        float* slider;
        float sliderValue;
        float seconds;
        std::function<float(const Transform&)> read;
        float expected;
    };
    // Wrapped readers give signed angles, so that -30 is not read as 330.
    const auto yaw = [](const Transform& t) { return WrapAngle(t.LocalEulerAngles().y); };
    const auto pitch = [](const Transform& t) { return WrapAngle(t.LocalEulerAngles().x); };
    const auto roll = [](const Transform& t) { return WrapAngle(t.LocalEulerAngles().z); };
    const auto localX = [](const Transform& t) { return t.LocalPosition().x; };
    const auto localY = [](const Transform& t) { return t.LocalPosition().y; };
    const Case cases[] = {
        {"pendulum slew", [](CraneJointsTest& f) -> GameObject& {
             // Two seconds at 15 degrees per second, negative for a positive slider.
             auto* c = f.crane->AddComponent<PendulamCrane>(); GameObject& p = f.Part("Center"); c->CraneCenter = &p; return p; },
         &SliderHandler::Slider12Val, 1.0f, 2.0f, yaw, -30.0f},
        {"pendulum boom up to maxarm1", [](CraneJointsTest& f) -> GameObject& {
             auto* c = f.crane->AddComponent<PendulamCrane>(); c->maxarm1 = 50.0f; GameObject& p = f.Part("Boom");
             // Starts 10 degrees under the limit of 50 set above, and three seconds are enough to
             // reach it.
             p.GetTransform().SetLocalEulerAngles(Vec3(40, 0, 0)); c->Arm1 = &p; return p; },
         &SliderHandler::Slider10Val, -1.0f, 3.0f, pitch, 50.0f},
        {"pendulum section ignores 0.1", [](CraneJointsTest& f) -> GameObject& {
             auto* c = f.crane->AddComponent<PendulamCrane>(); GameObject& p = f.Part("Section");
             // A slider of exactly 0.1 does not move the section, so it stays at its start height.
             p.GetTransform().SetLocalPosition(Vec3(0, 0.1f, 0)); c->Arm2 = &p; return p; },
         &SliderHandler::Slider11Val, 0.1f, 1.0f, localY, 0.1f},
        {"pendulum section at 0.1 per s", [](CraneJointsTest& f) -> GameObject& {
             auto* c = f.crane->AddComponent<PendulamCrane>(); GameObject& p = f.Part("Section");
             // Half a second at 0.1 per second adds 0.05 to the start of 0.1.
             p.GetTransform().SetLocalPosition(Vec3(0, 0.1f, 0)); c->Arm2 = &p; return p; },
         &SliderHandler::Slider11Val, 0.5f, 0.5f, localY, 0.15f},
        {"auto crane boom out to 6", [](CraneJointsTest& f) -> GameObject& {
             auto* c = f.crane->AddComponent<AutoCrane>(); GameObject& p = f.Part("Boom");
             // Movement is along x only, from 1 to the limit of 6.
             p.GetTransform().SetLocalPosition(Vec3(1, 2, 3)); c->Arm1 = &p; return p; },
         &SliderHandler::Slider3Val, 1.0f, 5.0f, localX, 6.0f},
        {"auto crane jib down to 17", [](CraneJointsTest& f) -> GameObject& {
             auto* c = f.crane->AddComponent<AutoCrane>(); GameObject& p = f.Part("Jib");
             // The jib turns about z and stops at 17, three degrees below its start.
             p.GetTransform().SetLocalEulerAngles(Vec3(0, 0, 20)); c->Arm2 = &p; return p; },
         &SliderHandler::Slider4Val, -1.0f, 1.0f, roll, 17.0f},
        {"free-mode slew limited to 90", [](CraneJointsTest& f) -> GameObject& {
             auto* c = f.crane->AddComponent<AutoCraneFreeMode>(); GameObject& p = f.Part("Center"); c->CraneCenter = &p; return p; },
         &SliderHandler::Slider6Val, -1.0f, 12.0f, yaw, 90.0f},
        {"free-mode jib up to 30", [](CraneJointsTest& f) -> GameObject& {
             auto* c = f.crane->AddComponent<AutoCraneFreeMode>(); GameObject& p = f.Part("Jib");
             p.GetTransform().SetLocalEulerAngles(Vec3(0, 0, 20)); c->Arm2 = &p; return p; },
         &SliderHandler::Slider4Val, 1.0f, 2.0f, roll, 30.0f},
        {"oil crane slew unbounded", [](CraneJointsTest& f) -> GameObject& {
             // Read without wrapping, since the expected 240 would otherwise show as -120. That is
             // eight seconds at 15 degrees per second, past the 90 degrees at which other slews
             // stop.
             auto* c = f.crane->AddComponent<OilCrane>(); GameObject& p = f.Part("Center"); c->CraneCenter = &p; return p; },
         &SliderHandler::Slider6Val, 1.0f, 8.0f, [](const Transform& t) { return t.LocalEulerAngles().y; }, 240.0f},
        {"fork carriage resets x and z", [](CraneJointsTest& f) -> GameObject& {
             auto* c = f.crane->AddComponent<ForkLifterPro>(); c->smoothVal = 0.5f; GameObject& p = f.Part("Forks");
             // The reader sums all three axes: the height grows from 1.0 by 0.5 in one second, and
             // x and z must be 0. If they kept 0.3 and 0.4 the sum would be 2.2.
             p.GetTransform().SetLocalPosition(Vec3(0.3f, 1.0f, 0.4f)); c->FrontLifter = &p; return p; },
         &SliderHandler::Slider7Val, 0.2f, 1.0f, [](const Transform& t) { return t.LocalPosition().y + t.LocalPosition().x + t.LocalPosition().z; }, 1.5f},
        {"fork dead zone of 0.1", [](CraneJointsTest& f) -> GameObject& {
             auto* c = f.crane->AddComponent<ForkLifterPro>(); GameObject& p = f.Part("Forks");
             p.GetTransform().SetLocalPosition(Vec3(0, 1.0f, 0)); c->FrontLifter = &p; return p; },
         &SliderHandler::Slider7Val, -0.1f, 1.0f, localY, 1.0f},
    };
    for (const Case& c : cases) {
        // Gives each row a new engine and sliders at their reset values. Without it, a slider set
        // by an earlier row would keep driving parts of the same kind in later ones.
        SetUp();
        // The crane is built before the slider is written, and no frame has run yet, so the start
        // and the first movement both fall inside RunFor.
        GameObject& part = c.build(*this);
        *c.slider = c.sliderValue;
        RunFor(c.seconds);
        EXPECT_NEAR(c.read(part.GetTransform()), c.expected, 1e-2f) << c.what;
        // The framework calls TearDown once more after the last row; resetting the empty engine
        // pointer then does nothing.
        TearDown();
    }
}

TEST_F(CraneJointsTest, DeadZoneIsClassWideAndResetWhenACraneStarts) {
    auto* c = crane->AddComponent<AutoCrane>();
    GameObject& hook = Part("Hook");
    hook.GetTransform().SetLocalPosition(Vec3(0, -1.0f, 0));
    c->CraneHook = &hook;
    c->Line = Part("Rope").AddComponent<LineRenderer>();
    // Written before the first frame on purpose, to show that the start overwrites it. A dead zone
    // meant to last has to be set after that frame.
    AutoCrane::sliderValue = 0.5f;
    engine->Frame(kStep);  // the start puts it back to 0
    EXPECT_EQ(AutoCrane::sliderValue, 0.0f);
    AutoCrane::sliderValue = 0.5f;
    SliderHandler::Slider5Val = 0.4f;
    RunFor(1.0f);
    // 0.4 lies inside the dead zone of 0.5, so the hook stays at -1.
    EXPECT_NEAR(hook.GetTransform().LocalPosition().y, -1.0f, 1e-4f);
    SliderHandler::Slider5Val = 0.6f;
    RunFor(1.0f);
    // 0.6 lies outside it, and the hook rises until it stops at its upper limit of -0.27.
    EXPECT_NEAR(hook.GetTransform().LocalPosition().y, -0.27f, 1e-4f);
    // The rope's lower end follows the hook.
    EXPECT_EQ(c->Line->GetPosition(1), hook.GetTransform().LocalPosition());
}

// Scrubbed joints: the stored position follows the slider and the clip is set to it each frame.
TEST_F(CraneJointsTest, ScrubPositionsFollowTheirSlidersWithinZeroAndTheUpperLimit) {
    struct Case {
        const char* what;
        // The builder attaches the clip to the crane and hands back a function that reads that
        // crane's position. The returned function keeps a plain pointer to the component, so it
        // must not be called after TearDown.
        std::function<std::function<float()>(CraneJointsTest&, Animator&)> build;  // returns the position reader
        float* slider;
        float sliderValue, seconds, expected;
    };
    const Case cases[] = {
        {"tower trolley out in 5 s", [](CraneJointsTest& f, Animator& a) -> std::function<float()> {
             // The trolley needs five seconds for the full range, so 2.5 seconds reach 0.5.
             auto* c = f.crane->AddComponent<TowerCrane>(); c->H2Anim = &a; return [c] { return c->TrolleyPosition(); }; },
         &SliderHandler::Slider10Val, 1.0f, 2.5f, 0.5f},
        {"tower hoist lowers on a negative slider", [](CraneJointsTest& f, Animator& a) -> std::function<float()> {
             // Ten seconds are longer than the hoist needs, so the result is the upper limit of 1.
             auto* c = f.crane->AddComponent<TowerCrane>(); c->H3Anim = &a; return [c] { return c->HoistPosition(); }; },
         &SliderHandler::Slider11Val, -1.0f, 10.0f, 1.0f},
        {"hydraulic joint 2 at 0.13 per s", [](CraneJointsTest& f, Animator& a) -> std::function<float()> {
             auto* c = f.crane->AddComponent<CraneHydrolicScript>(); c->H2Anim = &a; return [c] { return c->Position(2); }; },
         &SliderHandler::Slider4Val, 1.0f, 2.0f, 0.26f},
        {"winch stops at its max", [](CraneJointsTest& f, Animator& a) -> std::function<float()> {
             // The winch moves 0.5 per second, so three seconds would give 1.5 without a limit;
             // here it stops at its own max of 0.6.
             auto* c = f.crane->AddComponent<CraneHuk>(); c->H3Anim = &a; c->max = 0.6f; return [c] { return c->Position(); }; },
         &SliderHandler::Slider13Val, -1.0f, 3.0f, 0.6f},
        {"oil crane hook", [](CraneJointsTest& f, Animator& a) -> std::function<float()> {
             auto* c = f.crane->AddComponent<OilCrane>(); c->Huk = &a; return [c] { return c->HookPosition(); }; },
         &SliderHandler::Slider4Val, -1.0f, 1.0f, 0.2f},
    };
    for (const Case& c : cases) {
        SetUp();
        // The clip is created after SetUp, since an animator from the row before belongs to an
        // engine that is gone.
        Animator& clip = Clip(Part("Clip"));
        const auto position = c.build(*this, clip);
        *c.slider = c.sliderValue;
        RunFor(c.seconds);
        EXPECT_NEAR(position(), c.expected, 2e-3f) << c.what;
        // Three values have to agree: the stored position, the time of the clip, and the height
        // that the clip gives its object.
        EXPECT_NEAR(clip.NormalizedTime(), position(), 1e-4f) << c.what;
        EXPECT_NEAR(clip.GetTransform().LocalPosition().y, position(), 1e-3f) << c.what << ": the clip shows the position";
        TearDown();
    }
}

TEST_F(CraneJointsTest, WinchHeldUpFromTheTopRunsToZeroInTwoSecondsAndStays) {
    auto* winch = crane->AddComponent<CraneHuk>();
    Animator& clip = Clip(Part("Hook"));
    winch->H3Anim = &clip;
    SliderHandler::Slider13Val = -1.0f;
    RunFor(2.0f);
    // A negative slider runs the winch from 0 to 1 in two seconds, and a positive one brings it
    // back in the same time.
    EXPECT_NEAR(winch->Position(), 1.0f, 1e-4f);
    SliderHandler::Slider13Val = 1.0f;
    RunFor(2.0f);
    EXPECT_NEAR(winch->Position(), 0.0f, 1e-4f);
    RunFor(1.0f);
    // Compared exactly, because once at the limit the position is held at 0 and small rounding
    // errors must not remain.
    EXPECT_EQ(winch->Position(), 0.0f);
    // At rest the clip is still set to the stored position every frame.
    SliderHandler::Slider13Val = 0.0f;
    // Moves the clip away from the stored position behind the winch's back. One frame must bring
    // it from 0.7 back to 0, even though the slider is at rest.
    clip.Play("Run", 0, 0.7f);
    engine->Frame(kStep);
    EXPECT_EQ(clip.NormalizedTime(), 0.0f);
}

TEST_F(CraneJointsTest, OilCraneBoomWaitsWhileTheSlewSliderIsNegative) {
    auto* oil = crane->AddComponent<OilCrane>();
    GameObject& center = Part("Center");
    oil->CraneCenter = &center;
    oil->Arm1 = &Clip(Part("Boom"));
    // Both sliders are negative, so the slew turns by 15 degrees while the boom is held at 0.
    SliderHandler::Slider3Val = -1.0f;
    SliderHandler::Slider6Val = -1.0f;
    RunFor(1.0f);
    EXPECT_EQ(oil->BoomPosition(), 0.0f);
    EXPECT_NEAR(center.GetTransform().LocalEulerAngles().y, 15.0f, 1e-3f);
    // With the slew slider at rest the boom moves 0.2 in one second, although its own slider was
    // not changed.
    SliderHandler::Slider6Val = 0.0f;
    RunFor(1.0f);
    EXPECT_NEAR(oil->BoomPosition(), 0.2f, 1e-4f);
    // A positive slew does not hold the boom, which goes on from 0.2 to 0.4 while the crane turns.
    SliderHandler::Slider6Val = 1.0f;
    RunFor(1.0f);
    EXPECT_NEAR(oil->BoomPosition(), 0.4f, 1e-4f);
}

// The steel-bar loader drives the tower crane back by writing the sliders.
TEST_F(CraneJointsTest, WrittenSliderValuesRunTheTowerCraneAndWinchBack) {
    // Both scripts sit on one object and read different sliders: 10 and 11 for the tower, 13 for
    // the winch.
    auto* tower = crane->AddComponent<TowerCrane>();
    tower->H2Anim = &Clip(Part("Trolley"));
    tower->H3Anim = &Clip(Part("Hoist"));
    auto* winch = crane->AddComponent<CraneHuk>();
    winch->H3Anim = &Clip(Part("Winch"));
    SliderHandler::Slider10Val = 1.0f;
    SliderHandler::Slider13Val = -1.0f;
    RunFor(3.0f);
    // Three seconds at 0.2 per second bring the trolley to 0.6, while the winch reached its limit
    // of 1 after two. These are preconditions, so the test stops here if the outward run failed.
    ASSERT_NEAR(tower->TrolleyPosition(), 0.6f, 1e-3f);
    ASSERT_NEAR(winch->Position(), 1.0f, 1e-3f);
    SliderHandler::Slider10Val = -1.0f;
    SliderHandler::Slider11Val = -1.0f;
    SliderHandler::Slider13Val = 1.0f;
    // Four seconds cover the way back: the trolley needs three for its 0.6 and the winch two. Each
    // part ends on a limit, so the results are compared exactly.
    RunFor(4.0f);
    EXPECT_EQ(tower->TrolleyPosition(), 0.0f);
    EXPECT_EQ(tower->HoistPosition(), 1.0f);
    EXPECT_EQ(winch->Position(), 0.0f);
}

}  // namespace
}  // namespace gb
