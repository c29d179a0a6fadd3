/*
 * Keeps keyboard, gamepad and analogue input in one shared state. Key and button reports collect
 * in the reported and since-frame arrays, and BeginFrame turns them into the arrays the queries
 * read. Axes, steering, tilt and the last device skip that step and are readable at once.
 * BeginFrame belongs once in each frame, ahead of the queries: a second call with no new reports
 * wipes the edges.
 */
#include "engine/core/Input.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {
constexpr size_t kKeys = static_cast<size_t>(Key::Count);
// A name's position is its index in the pad button arrays of InputState, whose size follows from
// this list.
constexpr std::string_view kPadButtonNames[] = {"A",           "B",          "X",          "Y",
                                                "Back",        "Start",      "LeftShoulder", "RightShoulder",
                                                "LeftStick",   "RightStick", "DpadUp",     "DpadDown",
                                                "DpadLeft",    "DpadRight"};
constexpr std::string_view kPadAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
constexpr size_t kPadButtons = std::size(kPadButtonNames);
constexpr size_t kPadAxes = std::size(kPadAxisNames);

template <size_t N>
int IndexOf(const std::string_view (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}
struct InputState {
    std::array<bool, kKeys> reported{};
    std::array<bool, kKeys> pressedSinceFrame{};  // a tap inside one frame still gives an edge
    std::array<bool, kKeys> releasedSinceFrame{};
    std::array<bool, kKeys> now{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    float steering = 0.0f;
    float tilt = 0.0f;
    Input::Device lastDevice = Input::Device::Pointer;
    std::array<bool, kPadButtons> padReported{};
    std::array<bool, kPadButtons> padPressedSinceFrame{};
    std::array<bool, kPadButtons> padNow{};
    std::array<bool, kPadButtons> padDown{};
    std::array<float, kPadAxes> padAxes{};
};
// A function-local static is built on the first call, so code that runs during static
// initialisation can use it too.
InputState& S() {
    static InputState s;
    return s;
}
// Must follow the order of the Key enum, because KeyName and KeyFromName treat the position as the
// key's number. A key added without a name leaves a null pointer at the end, which a string_view
// cannot be built from.
constexpr std::array<const char*, kKeys> kNames = {
    "W", "A", "S", "D", "Q", "E", "R", "F", "C", "Space", "LeftShift", "Up", "Down", "Left", "Right", "Escape",
    "Return", "Tab", "F1", "F3", "F12", "1", "2", "3", "4",
    "B", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "T", "U", "V", "X", "Y", "Z",
    "0", "5", "6", "7", "8", "9",
    "Semicolon", "Comma", "Period", "Slash", "Minus", "Equals", "LeftBracket", "RightBracket", "Apostrophe",
    "Backslash", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Backspace", "Insert", "Delete",
    "Home", "End", "PageUp", "PageDown", "F2", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11"};
}  // namespace

// The range test lets callers pass Key::Count, the result of a failed KeyFromName, and simply get
// false.
bool Input::GetKey(Key key) { return key < Key::Count && S().now[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return key < Key::Count && S().down[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return key < Key::Count && S().up[static_cast<size_t>(key)]; }

void Input::SetKey(Key key, bool down) {
    if (key >= Key::Count) return;
    auto& s = S();
    const size_t i = static_cast<size_t>(key);
    // Only a change from the last report makes an edge, so repeated down reports for a held key
    // add no further presses.
    if (down && !s.reported[i]) s.pressedSinceFrame[i] = true;
    if (!down && s.reported[i]) s.releasedSinceFrame[i] = true;
    s.reported[i] = down;
}

void Input::BeginFrame() {
    auto& s = S();
    for (size_t i = 0; i < kKeys; ++i) {
        s.down[i] = s.pressedSinceFrame[i];
        s.up[i] = s.releasedSinceFrame[i];
        // For a tap that goes down and up between two frames, reported is already false but
        // pressedSinceFrame is true. The key then reads as now, down and up together for one
        // frame, and as none of them in the next.
        s.now[i] = s.reported[i] || s.pressedSinceFrame[i];
        s.pressedSinceFrame[i] = false;
        s.releasedSinceFrame[i] = false;
    }
    for (size_t i = 0; i < kPadButtons; ++i) {
        s.padDown[i] = s.padPressedSinceFrame[i];
        s.padNow[i] = s.padReported[i] || s.padPressedSinceFrame[i];
        s.padPressedSinceFrame[i] = false;
    }
}

// Held keys are forgotten as well, so the next down report for one counts as a new press.
void Input::Reset() { S() = InputState{}; }
GB_STATIC_RESET([] { Input::Reset(); });

float Input::SteeringAxis() { return S().steering; }
void Input::SetSteeringAxis(float value) { S().steering = std::clamp(value, -1.0f, 1.0f); }
float Input::TiltAxis() { return S().tilt; }
void Input::SetTiltAxis(float value) { S().tilt = std::clamp(value, -1.0f, 1.0f); }

std::string_view Input::KeyName(Key key) { return key < Key::Count ? kNames[static_cast<size_t>(key)] : ""; }

Input::Device Input::LastDevice() { return S().lastDevice; }
void Input::SetLastDevice(Device device) { S().lastDevice = device; }

bool Input::GetPadButton(std::string_view name) {
    const int i = IndexOf(kPadButtonNames, name);
    return i >= 0 && S().padNow[size_t(i)];
}

bool Input::GetPadButtonDown(std::string_view name) {
    const int i = IndexOf(kPadButtonNames, name);
    return i >= 0 && S().padDown[size_t(i)];
}

float Input::PadAxis(std::string_view name) {
    const int i = IndexOf(kPadAxisNames, name);
    return i >= 0 ? S().padAxes[size_t(i)] : 0.0f;
}

// Works like SetKey but records no release edge; an unknown name is ignored.
void Input::SetPadButton(std::string_view name, bool down) {
    const int i = IndexOf(kPadButtonNames, name);
    if (i < 0) return;
    auto& s = S();
    if (down && !s.padReported[size_t(i)]) s.padPressedSinceFrame[size_t(i)] = true;
    s.padReported[size_t(i)] = down;
}

void Input::SetPadAxis(std::string_view name, float value) {
    const int i = IndexOf(kPadAxisNames, name);
    // NaN would pass through the clamp and infinity would become a full push, so both are dropped
    // and the axis keeps its last value.
    if (i < 0 || !std::isfinite(value)) return;
    S().padAxes[size_t(i)] = std::clamp(value, -1.0f, 1.0f);
}

const std::string_view* Input::PadButtonNames(int& count) {
    count = static_cast<int>(kPadButtons);
    return kPadButtonNames;
}

const std::string_view* Input::PadAxisNames(int& count) {
    count = static_cast<int>(kPadAxes);
    return kPadAxisNames;
}

// The match is exact, including case, and digit keys go by the bare digit: "1" finds Key::Num1,
// while "Num1" gives Key::Count.
Key Input::KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeys; ++i) {
        if (name == kNames[i]) return static_cast<Key>(i);
    }
    return Key::Count;
}

}  // namespace gb
