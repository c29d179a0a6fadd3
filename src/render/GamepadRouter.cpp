/*
 * Feeds controller events into the game's shared input state. Device events open and close pads in
 * a map keyed by instance id, while axis and button events are given names and passed to Input and
 * GamepadBinding. Pads are not told apart after that: they share one set of axis, trigger and
 * button values. With no pad open, mouse motion sets the tilt instead. Start must run before
 * controller events can be expected, unless the subsystem is already up.
 */
#include "render/GamepadRouter.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Input.hpp"
#include "engine/ui/GamepadBinding.hpp"
#include "render/InputRouter.hpp"

namespace gb {

namespace {

// Indexed by SDL's axis number, so the order must follow SDL_GameControllerAxis.
constexpr const char* kAxisNames[SDL_CONTROLLER_AXIS_MAX] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger",
                                                             "RightTrigger"};

// Returns null for buttons outside this set, which Button then ignores.
const char* ButtonName(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RightShoulder";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RightStick";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DpadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DpadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DpadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DpadRight";
        default: return nullptr;
    }
}

// Rescales the travel beyond the zone to start from 0, so the output doesn't jump at the edge.
// With a zone of 0.15, an input of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and -0.575 gives -0.5.
float DeadZoned(float v, float zone) {
    const float m = std::abs(v);
    if (m <= zone) return 0.0f;
    const float scaled = std::min(1.0f, (m - zone) / (1.0f - zone));
    return v < 0.0f ? -scaled : scaled;
}

}  // namespace

// Pads are closed before the subsystem that serves them is shut down, and that happens only if
// Start brought it up.
GamepadRouter::~GamepadRouter() {
    for (auto& [id, pad] : pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    pads.clear();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadRouter::Start() {
    if (started) return;
    started = true;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        // A failure here is final: started is already set, so later calls return at once.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no pads; keyboard and touch still work
        ownsSubsystem = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

void GamepadRouter::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // A pad can be reported twice, by the scan in Start and by an added event. SDL counts opens of
    // the same device, so the extra one is closed again to keep one open per map entry.
    if (pads.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads[id] = pad;
}

// Does nothing for an id that was never opened. Otherwise the shared input state is reset, even if
// other pads remain open.
void GamepadRouter::Close(int instanceId) {
    auto it = pads.find(instanceId);
    if (it == pads.end()) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    pads.erase(it);
    // A pad pulled out mid-drive lets go of everything it held.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    // The Axis calls above also clear steering, tilt, the stored triggers and their bound sliders;
    // this loop zeroes the raw state of the remaining axes too.
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) Input::SetPadAxis(kAxisNames[axis], 0.0f);
    int count = 0;
    const std::string_view* buttons = Input::PadButtonNames(count);
    for (int i = 0; i < count; ++i) Input::SetPadButton(buttons[i], false);
}

void GamepadRouter::Rumble(float low, float high, int milliseconds) {
    // Clamping first keeps the product within 16 bits: 1.5 becomes 65535 and 0.5 becomes 32767.
    const auto strength = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    for (auto& [id, pad] : pads) {
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad), strength(low), strength(high),
                                 static_cast<Uint32>(std::max(milliseconds, 0)));
    }
}

bool GamepadRouter::Handle(Engine& engine, const SDL_Event& event, int windowWidth) {
    switch (event.type) {
        // SDL puts a device index in this field for an added pad, but an instance id for a removed
        // one, hence the different parameters of Open and Close.
        case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); return true;
        case SDL_CONTROLLERAXISMOTION:
            // SDL's range is -32768 to 32767, so the lowest value would fall just below -1 without
            // the limit.
            Axis(event.caxis.axis, std::max(-1.0f, float(event.caxis.value) / 32767.0f));
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(engine, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION:
            // Motion that SDL synthesises from touch is left out. In a window 1280 wide, x = 960
            // gives a tilt of 0.5.
            if (pads.empty() && windowWidth > 0 && event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::SetTiltAxis(float(event.motion.x) / float(windowWidth) * 2.0f - 1.0f);
            }
            return false;  // the pointer still moves
        default: return false;
    }
}

void GamepadRouter::Axis(int axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            // Tilt takes the raw value, while steering goes through the dead zone.
            Input::SetTiltAxis(value);
            Input::SetSteeringAxis(DeadZoned(value, kStickDeadZone));
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            value = -value;  // pushed away is up
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: leftTrigger = value; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: rightTrigger = value; break;
        default: break;
    }
    // The input map reads the pad's state (the triggers hold throttle and brake by default).
    Input::SetPadAxis(kAxisNames[axis], value);
    // Small stick drift must not make the pad count as the device last used.
    if (std::abs(value) > kStickDeadZone) Input::SetLastDevice(Input::Device::Pad);
    GamepadBinding::AxisChanged(kAxisNames[axis], value);
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        // Both triggers act as one axis: right at 0.8 and left at 0.3 give 0.5. The switch above
        // has already stored the new value.
        GamepadBinding::AxisChanged("Triggers", rightTrigger - leftTrigger);
    }
}

void GamepadRouter::Button(Engine& engine, int button, bool down) {
    const char* name = ButtonName(button);
    if (!name) return;
    Input::SetPadButton(name, down);
    if (down) Input::SetLastDevice(Input::Device::Pad);
    if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT) Input::SetKey(Key::Left, down);
    if (button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) Input::SetKey(Key::Right, down);
    // Menus answer the pad as the keyboard: the d-pad is the arrows, A confirms, B goes back.
    if (button == SDL_CONTROLLER_BUTTON_DPAD_UP) Input::SetKey(Key::Up, down);
    if (button == SDL_CONTROLLER_BUTTON_DPAD_DOWN) Input::SetKey(Key::Down, down);
    if (button == SDL_CONTROLLER_BUTTON_A) Input::SetKey(Key::Return, down);
    if (button == SDL_CONTROLLER_BUTTON_B) Input::SetKey(Key::Escape, down);
    const int acted = GamepadBinding::ButtonChanged(name, down);
    // Pauses on the press only, and only when no bound control took the button.
    if (button == SDL_CONTROLLER_BUTTON_START && down && acted == 0) InputRouter::PressPauseButton(engine);
}

}  // namespace gb
