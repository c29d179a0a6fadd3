#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/vehicle/SteeringWheel.hpp"
#include "engine/vehicle/TiltSteering.hpp"

namespace gb {
namespace {

class SteeringInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        UiInput::Get().SetWindowSize(1280, 720);
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& wheelObject = engine.CreateObject("Wheel", &canvas.GetTransform());
        auto* rt = wheelObject.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->anchoredPosition = {200, -500};  // centre (200, 500), y down
        rt->sizeDelta = {200, 200};
        wheel = wheelObject.AddComponent<SteeringWheel>();
        wheel->maxAngle = 180.0f;
        wheel->returnSpeed = 360.0f;
        wheel->knob = &engine.CreateObject("Knob", &wheelObject.GetTransform());
    }
    void TearDown() override { StaticState::ResetAll(); }

    // A point on a circle round the wheel centre, `degrees` clockwise from straight up.
    static Vec2 Rim(float degrees) {
        const float a = glm::radians(degrees);
        return {200.0f + 90.0f * std::sin(a), 500.0f - 90.0f * std::cos(a)};
    }

    Engine engine;
    SteeringWheel* wheel = nullptr;
};

TEST_F(SteeringInputTest, DraggingTheWheelRoundItsCentreSteersAndLettingGoSpringsBack) {
    UiInput& ui = UiInput::Get();
    ui.PointerDown(0, Rim(0.0f));
    ui.PointerMove(0, Rim(45.0f));
    ui.PointerMove(0, Rim(90.0f));
    engine.Frame(0.02f);
    EXPECT_NEAR(wheel->Angle(), 90.0f, 0.01f);
    EXPECT_NEAR(Input::SteeringAxis(), 0.5f, 1e-4f);
    EXPECT_NEAR(wheel->knob->GetTransform().LocalPosition().x, 80.0f, 1e-3f);  // at three o'clock

    // On past the bottom and round: the turn stops at full lock.
    for (float d = 135.0f; d <= 360.0f; d += 45.0f) ui.PointerMove(0, Rim(d));
    EXPECT_FLOAT_EQ(wheel->Angle(), 180.0f);
    // Back the other way past the middle to the left.
    for (float d = 315.0f; d >= 90.0f; d -= 45.0f) ui.PointerMove(0, Rim(d));
    engine.Frame(0.02f);
    EXPECT_NEAR(Input::SteeringAxis(), -0.5f, 1e-4f);

    ui.PointerUp(0, Rim(90.0f));
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);  // 0.2 s at 360 degrees per second
    EXPECT_NEAR(wheel->Angle(), -18.0f, 0.05f);
    for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
    EXPECT_EQ(wheel->Angle(), 0.0f);
    EXPECT_EQ(Input::SteeringAxis(), 0.0f);

    // Centred, the wheel leaves the axis to other steering (a gamepad stick).
    Input::SetSteeringAxis(0.7f);
    engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(Input::SteeringAxis(), 0.7f);
}

TEST_F(SteeringInputTest, TiltMapsThroughItsDeadZoneAndSensitivity) {
    struct Case {
        float tilt, deadZone, sensitivity, steer;
    };
    const Case cases[] = {
        {0.05f, 0.1f, 1.0f, 0.0f},   // inside the dead zone
        {-0.1f, 0.1f, 1.0f, 0.0f},   // on its edge
        {0.55f, 0.1f, 1.0f, 0.5f},   // halfway beyond it
        {-0.55f, 0.1f, 1.0f, -0.5f},
        {1.0f, 0.1f, 1.0f, 1.0f},
        {0.325f, 0.1f, 2.0f, 0.5f},  // twice as sensitive
        {0.9f, 0.1f, 2.0f, 1.0f},    // capped at full lock
        {1.5f, 0.0f, 1.0f, 1.0f},    // an out-of-range report counts as full tilt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tilt);
        EXPECT_NEAR(TiltSteering::Map(c.tilt, c.deadZone, c.sensitivity), c.steer, 1e-5f);
    }
}

TEST_F(SteeringInputTest, DeviceOrientationBecomesTheLeanOfTheScreensLeftRightLine) {
    // beta: about the device's x axis (its top edge raised is positive); gamma: about its y
    // axis (its right edge lowered is positive); screen angle 90: landscape, device top left.
    struct Case {
        float beta, gamma, screenAngle, tilt;
        const char* what;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 90.0f, 0.0f, "flat on a table"},
        {22.5f, 0.0f, 90.0f, 0.5f, "landscape, flat, the left end raised 22.5 degrees"},
        {-22.5f, 0.0f, 90.0f, -0.5f, "landscape, flat, the right end raised"},
        {22.5f, 0.0f, 270.0f, -0.5f, "the other landscape: the device's top is the right end"},
        {0.0f, -90.0f, 90.0f, 0.0f, "landscape, held upright and level"},
        {0.0f, -45.0f, 90.0f, 0.0f, "landscape, leaned back 45 degrees, level"},
        {10.0f, -60.0f, 90.0f, 10.0f / 45.0f, "landscape, leaned back, the left end raised 10 degrees"},
        {0.0f, 30.0f, 0.0f, 30.0f / 45.0f, "portrait, the right edge lowered 30 degrees"},
        {80.0f, 0.0f, 90.0f, 1.0f, "beyond full tilt"},
        {std::nanf(""), 0.0f, 90.0f, 0.0f, "no reading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(TiltSteering::FromOrientation(c.beta, c.gamma, c.screenAngle), c.tilt, 1e-4f);
    }
}

TEST_F(SteeringInputTest, TiltSteersWhileShownTakesTheStoredSensitivityAndCentresWhenHidden) {
    PlayerPrefs::SetFloat(TiltSteering::kSensitivityKey, 2.0f);
    GameObject& group = engine.CreateObject("TiltGroup");
    auto* tilt = group.AddComponent<TiltSteering>();
    Input::SetTiltAxis(-0.325f);
    engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(tilt->sensitivity, 2.0f);
    EXPECT_NEAR(Input::SteeringAxis(), -0.5f, 1e-5f);
    tilt->SetSensitivity(100.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(TiltSteering::kSensitivityKey), TiltSteering::kMaxSensitivity);
    group.SetActive(false);
    EXPECT_EQ(Input::SteeringAxis(), 0.0f);
}

}  // namespace
}  // namespace gb
