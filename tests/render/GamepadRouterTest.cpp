/*
 * Drives the router with controller axis and button events and checks where they arrive: the
 * steering and tilt axes, held actions in ActionMap, and UI controls that carry a GamepadBinding.
 * The fixture keeps one engine and one router per test, so axis positions and held triggers carry
 * over from one event to the next. Bound controls report to a probe on a hub object, whose log
 * shows which calls came and in what order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GamepadBinding.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "render/InputRouter.hpp"

namespace gb {
namespace {

// Notes each call as a word in one list, so a single comparison checks the calls, their number and
// their order.
class GamepadProbe : public Behaviour {
public:
    std::vector<std::string> log;
    void Hold(bool down) { log.push_back(down ? "hold" : "release"); }
    void Clicked() { log.push_back("click"); }
};
// The event bindings below name these methods as strings, "Hold" and "Clicked", so a renamed
// method needs its strings changed too.
GB_REGISTER(GamepadProbe).Method(GB_MEMBER(Hold)).Method(GB_MEMBER(Clicked));

/// Controller events sent straight to the router, as SDL's mapping reports them.
class GamepadRouterTest : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }

    // Takes a position from -1 to 1 and scales it to SDL's signed 16-bit range, dropping the
    // fraction: -0.575 is sent as -18841. The frame begins after the event, so callers can read
    // Input at once.
    void AxisEvent(SDL_GameControllerAxis axis, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = Uint8(axis);
        e.caxis.value = Sint16(value * 32767.0f);
        router.Handle(engine, e, 1280, 720, 1280, 720);
        Input::BeginFrame();
    }
    void ButtonEvent(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = Uint8(button);
        router.Handle(engine, e, 1280, 720, 1280, 720);
    }
    // Makes an object with only the binding on it; the caller adds the slider, button or pointer
    // events that the binding is to drive.
    GameObject& Bound(const char* name, const char* button, const char* axis) {
        GameObject& o = engine.CreateObject(name);
        auto* b = o.AddComponent<GamepadBinding>();
        b->button = button;
        b->axis = axis;
        return o;
    }

    // Members are built in the order declared: hub needs the engine and probe needs hub, so these
    // lines must keep their order.
    Engine engine;
    InputRouter router;
    GameObject& hub = engine.CreateObject("Hub");
    GamepadProbe* probe = hub.AddComponent<GamepadProbe>();
};

TEST_F(GamepadRouterTest, LeftStickSteersWithADeadZoneAndTriggersHoldThrottleAndBrake) {
    struct Case {
        SDL_GameControllerAxis axis;
        float value;
        float steer;
        bool throttle, brake;
    };
    // The rows build on each other: steering stays at -0.5 while the triggers move, and the
    // throttle stays held as the brake joins it. The steering values fit a dead zone of 0.15 with
    // the rest stretched to full range: (0.575 - 0.15) / 0.85 = 0.5.
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.1f, 0.0f, false, false},
        {SDL_CONTROLLER_AXIS_LEFTX, 1.0f, 1.0f, false, false},
        {SDL_CONTROLLER_AXIS_LEFTX, -0.575f, -0.5f, false, false},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f, -0.5f, true, false},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.8f, -0.5f, true, true},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f, -0.5f, false, true},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f, -0.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " " << c.value);
        AxisEvent(c.axis, c.value);
        EXPECT_NEAR(Input::SteeringAxis(), c.steer, 1e-3f);
        EXPECT_EQ(ActionMap::IsHeld(VehicleController::kThrottleAction, 0), c.throttle);
        EXPECT_EQ(ActionMap::IsHeld(VehicleController::kBrakeAction, 0), c.brake);
    }
    // Tilt gets the stick's plain position, -0.575, where steering reads -0.5 from the same event.
    EXPECT_NEAR(Input::TiltAxis(), -0.575f, 1e-3f);  // the stick is also the tilt
}

TEST_F(GamepadRouterTest, SticksMoveOnlyTheShownSlidersBoundToThemAndButtonsPressBoundControls) {
    GameObject& arm = Bound("Arm", "", "RightY");
    auto* slider = arm.AddComponent<Slider>();
    slider->minValue = -1.0f;
    slider->maxValue = 1.0f;
    // Bound to the same axis as the shown slider, so only its being inactive can keep it at 0.
    GameObject& hidden = Bound("Hidden", "", "RightY");
    auto* hiddenSlider = hidden.AddComponent<Slider>();
    hidden.SetActive(false);
    GameObject& drill = Bound("Drill", "A", "");
    auto* hold = drill.AddComponent<PointerEvents>();
    hold->onPointerDown.push_back({&hub, "", "Hold", true});
    hold->onPointerUp.push_back({&hub, "", "Hold", false});
    GameObject& start = Bound("Start", "Y", "");
    start.AddComponent<Button>()->onClick.push_back({&hub, "", "Clicked", {}});

    AxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, -1.0f);  // pushed away
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    // The sign turns round, and beyond the dead zone the value is not stretched as steering is:
    // 0.5 gives -0.5.
    AxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, 0.5f);
    EXPECT_NEAR(slider->GetValue(), -0.5f, 1e-3f);
    AxisEvent(SDL_CONTROLLER_AXIS_RIGHTY, 0.05f);  // at rest: the middle
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(hiddenSlider->GetValue(), 0.0f);

    ButtonEvent(SDL_CONTROLLER_BUTTON_A, true);
    ButtonEvent(SDL_CONTROLLER_BUTTON_A, false);
    ButtonEvent(SDL_CONTROLLER_BUTTON_Y, true);
    ButtonEvent(SDL_CONTROLLER_BUTTON_Y, false);
    ButtonEvent(SDL_CONTROLLER_BUTTON_B, true);  // bound to nothing
    EXPECT_EQ(probe->log, (std::vector<std::string>{"hold", "release", "click"}));
}

}  // namespace
}  // namespace gb
