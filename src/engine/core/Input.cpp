/*
 * Collects key reports as they arrive and publishes them once per frame. SetKey only records;
 * BeginFrame turns the records into the held, pressed and released flags that the queries read, so
 * those answers stay fixed within a frame. The steering and tilt axes skip this step and change at
 * once.
 */
#include "engine/core/Input.hpp"

#include <algorithm>
#include <array>

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {
constexpr size_t kKeys = static_cast<size_t>(Key::Count);
struct InputState {
    std::array<bool, kKeys> reported{};
    std::array<bool, kKeys> pressedSinceFrame{};  // a tap inside one frame still gives an edge
    std::array<bool, kKeys> releasedSinceFrame{};
    std::array<bool, kKeys> now{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    float steering = 0.0f;
    float tilt = 0.0f;
};
InputState& S() {
    static InputState s;
    return s;
}
// Indexed by Key, so the order must match the enum; the digit keys are named "1" to "4", not
// "Num1".
constexpr std::array<const char*, kKeys> kNames = {"W",  "A",  "S",  "D",   "Q",     "E",  "R",      "F",     "C",
                                                   "Space", "LeftShift", "Up", "Down", "Left", "Right", "Escape",
                                                   "Return", "Tab", "F1", "F3", "F12", "1", "2", "3", "4"};
}  // namespace

bool Input::GetKey(Key key) { return key < Key::Count && S().now[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return key < Key::Count && S().down[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return key < Key::Count && S().up[static_cast<size_t>(key)]; }

void Input::SetKey(Key key, bool down) {
    if (key >= Key::Count) return;
    auto& s = S();
    const size_t i = static_cast<size_t>(key);
    // Only a change from the last report makes an edge, so repeated reports of a held key add
    // none.
    if (down && !s.reported[i]) s.pressedSinceFrame[i] = true;
    if (!down && s.reported[i]) s.releasedSinceFrame[i] = true;
    s.reported[i] = down;
}

void Input::BeginFrame() {
    auto& s = S();
    for (size_t i = 0; i < kKeys; ++i) {
        s.down[i] = s.pressedSinceFrame[i];
        s.up[i] = s.releasedSinceFrame[i];
        // A key pressed and released between two frames reads held, down and up together for one
        // frame, then not held in the next.
        s.now[i] = s.reported[i] || s.pressedSinceFrame[i];
        s.pressedSinceFrame[i] = false;
        s.releasedSinceFrame[i] = false;
    }
}

// Also forgets held keys, so the next down report counts as a new press.
void Input::Reset() { S() = InputState{}; }
GB_STATIC_RESET([] { Input::Reset(); });

float Input::SteeringAxis() { return S().steering; }
void Input::SetSteeringAxis(float value) { S().steering = std::clamp(value, -1.0f, 1.0f); }
float Input::TiltAxis() { return S().tilt; }
void Input::SetTiltAxis(float value) { S().tilt = std::clamp(value, -1.0f, 1.0f); }

Key Input::KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeys; ++i) {
        if (name == kNames[i]) return static_cast<Key>(i);
    }
    return Key::Count;
}

}  // namespace gb
