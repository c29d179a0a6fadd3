/*
 * Drains SDL's event queue in Poll and turns each event into state: keys in Input, pointer and
 * wheel calls on UiInput, and the flags for statistics and screenshots. Handle shows an event to
 * the tap first, then offers it to the gamepad router, and what that router declines goes through
 * the switch. Positions reach the UI in drawable pixels, whichever device they came from. The
 * finger map ties an SDL finger to one pointer id from its first event until it lifts or the
 * window loses focus.
 */
#include "render/InputRouter.hpp"

#include <SDL.h>

#include <filesystem>

#include "engine/core/Input.hpp"
#include "engine/services/DisplaySettings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiInput.hpp"
#include "render/KeyMap.hpp"
#include "render/Screenshot.hpp"

namespace gb {
namespace {
// Built on first use and shared by all routers, so a tap set through SetTap sees the events of
// whichever router handles them.
InputRouter::Tap& CurrentTap() {
    static InputRouter::Tap tap;
    return tap;
}
}  // namespace

void InputRouter::SetTap(InputRouter::Tap tap) { CurrentTap() = std::move(tap); }

// A quit seen once sticks: the events after it are still handled, but the result stays false.
bool InputRouter::Poll(Engine& engine, int drawableWidth, int drawableHeight) {
    UiInput::Get().SetWindowSize(drawableWidth, drawableHeight);
    gamepad.Start();
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int ww = drawableWidth, wh = drawableHeight;
    // Without a current window the two sizes stay equal and the scale in Handle becomes 1.
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) open = Handle(engine, event, drawableWidth, drawableHeight, ww, wh) && open;
    return open;
}

bool InputRouter::Handle(Engine& engine, const SDL_Event& event, int drawableWidth, int drawableHeight, int windowWidth,
                         int windowHeight) {
    if (CurrentTap()) CurrentTap()(event, drawableWidth, drawableHeight, windowWidth, windowHeight);
    UiInput& ui = UiInput::Get();
    // A 2560 wide drawable over a 1280 wide window gives 2, so a click at x = 100 lands on pixel
    // 200. A zero window size falls back to 1 instead of dividing by zero.
    const Vec2 toDrawable{windowWidth > 0 ? float(drawableWidth) / float(windowWidth) : 1.0f,
                          windowHeight > 0 ? float(drawableHeight) / float(windowHeight) : 1.0f};
    // True here means keep running; the gamepad router has used the event up.
    if (gamepad.Handle(engine, event, windowWidth)) return true;
    switch (event.type) {
        case SDL_QUIT: return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats of a held key are dropped, or holding F3 would keep flipping the overlay.
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            const Key key = KeyMap::FromScancode(event.key.keysym.scancode);
            if (key == Key::Count) break;
            // F11 and Alt+Enter switch full screen on every screen; the Return of Alt+Enter
            // presses nothing.
            const bool altEnter = key == Key::Return && (event.key.keysym.mod & KMOD_ALT) != 0;
            if (altEnter || key == Key::F11) {
                if (event.type == SDL_KEYDOWN) DisplaySettings::ToggleFullscreen();
                break;
            }
            Input::SetKey(key, down);
            // A release only updates the key state; the actions below belong to the press.
            if (!down) break;
            Input::SetLastDevice(Input::Device::Keyboard);
            if (key == Key::Escape) PressPauseButton(engine);
            if (key == Key::F3) showStats = !showStats;
            if (key == Key::F12) screenshotRequested = true;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events. The finger cases handle those, so taking
            // them here would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            {
                const Vec2 p = Vec2(float(event.button.x), float(event.button.y)) * toDrawable;
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    ui.PointerDown(kMousePointer, p);
                    Input::SetLastDevice(Input::Device::Pointer);
                }
                else ui.PointerUp(kMousePointer, p);
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The event's own pointer place, not the mouse's now: a replayed turn lands where it did.
            const float steps = float(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
            ui.Wheel(Vec2(float(event.wheel.mouseX), float(event.wheel.mouseY)) * toDrawable, steps);
            break;
        }
        case SDL_MOUSEMOTION:
            // Motion without a held button is not passed on.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !ui.IsPointerDown(kMousePointer)) break;
            ui.PointerMove(kMousePointer, Vec2(float(event.motion.x), float(event.motion.y)) * toDrawable);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The opposite case: a mouse that SDL presents as a finger is left to the mouse cases.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            // Finger positions are fractions of the window.
            const Vec2 p{event.tfinger.x * float(drawableWidth), event.tfinger.y * float(drawableHeight)};
            const int id = FingerPointer(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                ui.PointerDown(id, p);
                Input::SetLastDevice(Input::Device::Pointer);
            }
            else if (event.type == SDL_FINGERMOTION) ui.PointerMove(id, p);
            else {
                ui.PointerUp(id, p);
                fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A release may not reach a window without focus, so pointers, fingers and keys
                // are let go here; otherwise a key could stay held.
                ui.ReleaseAll();
                fingers.clear();
                for (int k = 0; k < int(Key::Count); ++k) {
                    if (Input::GetKey(Key(k))) Input::SetKey(Key(k), false);
                }
            }
            break;
        default: break;
    }
    return true;
}

// Returns the finger's id, or hands out the next one if it has none. After 1000000 the count
// restarts at 1, not 0, which belongs to the mouse.
int InputRouter::FingerPointer(int64_t fingerId) {
    auto it = fingers.find(fingerId);
    if (it != fingers.end()) return it->second;
    const int id = nextFinger++;
    if (nextFinger > 1000000) nextFinger = 1;
    fingers[fingerId] = id;
    return id;
}

bool InputRouter::PressPauseButton(Engine& engine) {
    for (GameObject* go : engine.AllObjects()) {
        if (go->name != kPauseButtonName || !go->IsActiveInHierarchy()) continue;
        // A button that refuses the press does not end the search; later objects of that name get
        // their turn.
        if (Button* b = go->GetComponent<Button>(); b && b->Press()) return true;
    }
    return false;
}

// Reads and clears the flag, so one press of F12 is reported once.
bool InputRouter::TakeScreenshotRequest() {
    const bool r = screenshotRequested;
    screenshotRequested = false;
    return r;
}

std::string InputRouter::NextScreenshotPath() const {
    return Screenshot::NextPath((std::filesystem::path(screenshotFolder) / "screenshots").string());
}

}  // namespace gb
