/*
 * Builds SDL events for keys, pad, mouse and one finger and passes them to the input router
 * through Send. Game keys and pad names are first turned into SDL codes by the tables at the top.
 * The maps for keys, buttons and axes remember what was last sent, so asking for the same state
 * twice sends one event, and ReleaseAll walks those maps to undo what is still held. Clicks and
 * finger events are sent without that filter.
 */
#include "app/InputHands.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiInput.hpp"
#include "render/KeyMap.hpp"

namespace gb {
namespace {

constexpr Sint64 kTouchDevice = 1;  // the pilot's one touch screen
constexpr Sint64 kFinger = 1;       // and its one finger

/// The scan code of the physical key that is the game's `key`, or 0 for none.
int ScancodeOf(Key key) {
    // Built once, on the first call. A key that no scan code maps to keeps 0, which SDL reserves
    // for an unknown key, so 0 can safely mean none.
    static const std::array<int, static_cast<size_t>(Key::Count)> codes = [] {
        std::array<int, static_cast<size_t>(Key::Count)> c{};
        for (int sc = SDL_NUM_SCANCODES - 1; sc > 0; --sc) {
            const Key k = KeyMap::FromScancode(sc);
            if (k != Key::Count) c[static_cast<size_t>(k)] = sc;  // the lowest code wins: the main key, not the keypad's
        }
        return c;
    }();
    // Key::Count is one past the last slot, so it must not reach the table.
    return key < Key::Count ? codes[static_cast<size_t>(key)] : 0;
}

/// The pad's buttons by the names content and the input map use.
constexpr std::pair<const char*, int> kPadButtons[] = {
    {"A", SDL_CONTROLLER_BUTTON_A}, {"B", SDL_CONTROLLER_BUTTON_B}, {"X", SDL_CONTROLLER_BUTTON_X},
    {"Y", SDL_CONTROLLER_BUTTON_Y}, {"Back", SDL_CONTROLLER_BUTTON_BACK}, {"Start", SDL_CONTROLLER_BUTTON_START},
    {"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"LeftStick", SDL_CONTROLLER_BUTTON_LEFTSTICK}, {"RightStick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP}, {"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
/// The sticks by name.
constexpr std::pair<const char*, int> kPadAxes[] = {
    {"LeftX", SDL_CONTROLLER_AXIS_LEFTX}, {"LeftY", SDL_CONTROLLER_AXIS_LEFTY},
    {"RightX", SDL_CONTROLLER_AXIS_RIGHTX}, {"RightY", SDL_CONTROLLER_AXIS_RIGHTY},
};
/// The triggers, held as buttons by the input map when pulled.
constexpr std::pair<const char*, int> kPadTriggers[] = {
    {"LeftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT}, {"RightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

// Returns -1 for an unknown name because 0 is a real code: both button A and the left stick's X
// axis are 0 in SDL.
template <size_t N>
int Code(const std::pair<const char*, int> (&table)[N], std::string_view name) {
    for (const auto& [n, code] : table) {
        if (name == n) return code;
    }
    return -1;
}

}  // namespace

void InputHands::Key(gb::Key key, bool down) {
    const int code = ScancodeOf(key);
    // Looking up a key not seen before inserts it as up, so releasing a key that was never pressed
    // sends nothing.
    if (code == 0 || keys[code] == down) return;
    keys[code] = down;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
    Send(e);
}

void InputHands::PadButton(int button, bool down) {
    if (button < 0 || padButtons[button] == down) return;
    padButtons[button] = down;
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    Send(e);
}

void InputHands::PadAxis(int axis, float value) {
    if (axis < 0) return;
    if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) value = -value;  // the pad reads down as positive
    // Clamping before scaling keeps the result inside 16 bits: 0.5 gives 16384, and 3.0 gives
    // 32767 just as 1.0 does.
    const auto raw = static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    const auto it = padAxes.find(axis);
    // An axis not yet in the map counts as resting at 0. Comparing the rounded values also drops
    // changes too small to alter what is sent.
    if (it != padAxes.end() ? it->second == raw : raw == 0) return;
    padAxes[axis] = raw;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = raw;
    Send(e);
}

void InputHands::PadInput(std::string_view name, bool down) {
    // Triggers are axes in SDL, so their names are tried first; a name in neither table reaches
    // PadButton as -1 and is ignored there.
    if (const int trigger = Code(kPadTriggers, name); trigger >= 0) PadAxis(trigger, down ? 1.0f : 0.0f);
    else PadButton(Code(kPadButtons, name), down);
}

void InputHands::Finger(uint32_t type, const Vec2& point) {
    const UiLayout& layout = UiInput::Get().Layout();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = kTouchDevice;
    e.tfinger.fingerId = kFinger;
    // SDL gives touch positions as fractions of the window: x 320 in a window 1280 wide becomes
    // 0.25. The lower bound of 1 avoids dividing by zero.
    e.tfinger.x = point.x / float(std::max(layout.WindowWidth(), 1));
    e.tfinger.y = point.y / float(std::max(layout.WindowHeight(), 1));
    fingerDown = type != SDL_FINGERUP;
    // A lift leaves the last touching point in place.
    if (fingerDown) last = point;
    Send(e);
}

void InputHands::Click(const Vec2& point) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(point.x));
        e.button.y = static_cast<Sint32>(std::lround(point.y));
        Send(e);
    }
}

void InputHands::ReleaseAll() {
    // The loop runs over a copy because Key writes to the map. Held codes came from ScancodeOf, so
    // turning one back into a game key leads to the same code again.
    for (const auto& [code, down] : std::map<int, bool>(keys)) {
        if (down) Key(KeyMap::FromScancode(code), false);
    }
    for (const auto& [button, down] : std::map<int, bool>(padButtons)) {
        if (down) PadButton(button, false);
    }
    // Axes already at 0 are filtered out by PadAxis.
    for (const auto& [axis, raw] : std::map<int, int16_t>(padAxes)) PadAxis(axis, 0.0f);
    if (fingerDown) Finger(SDL_FINGERUP, last);
}

int InputHands::StickAxis(std::string_view name) { return Code(kPadAxes, name); }

int InputHands::PadButtonCode(std::string_view name) { return Code(kPadButtons, name); }

Vec2 InputHands::WindowPoint(const GameObject& object, Vec2 fraction) {
    const UiRect r = RectTransform::ComputeRect(object);
    return UiInput::Get().Layout().ToWindow(Vec2(r.x + fraction.x * r.w, r.y + fraction.y * r.h));
}

bool InputHands::Reaches(const GameObject& object, const Vec2& point) {
    const GameObject* hit = UiInput::Get().HitTest(point);
    // A hit on a descendant counts too, since a child drawn over the object may be what the hit
    // test finds.
    return hit && (hit == &object || hit->GetTransform().IsChildOf(object.GetTransform()));
}

void InputHands::Send(SDL_Event& event) {
    const UiLayout& layout = UiInput::Get().Layout();
    // The layout's window size fills both size pairs, so the events carry no scaling between
    // window points and drawable pixels.
    router.Handle(engine, event, layout.WindowWidth(), layout.WindowHeight(), layout.WindowWidth(), layout.WindowHeight());
}

}  // namespace gb
