/*
 * Sends SDL key events through an InputRouter and checks two results: the full-screen flag in
 * DisplaySettings, and whether the game's Input sees Return go down. A table drives one test, and
 * each row presses its key and then releases it. The flag is shared by the rows, so the state one
 * row leaves is where the next one starts.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/DisplaySettings.hpp"
#include "render/InputRouter.hpp"

namespace gb {
namespace {

// F11 and Alt+Enter switch full screen on any screen; a plain Return stays the menus' key, and
// the Return of Alt+Enter presses nothing.
TEST(FullscreenKeys, F11AndAltEnterToggleFullScreenAndPlainReturnDoesNot) {
    StaticState::ResetAll();
    Engine engine;
    InputRouter router;
    auto key = [&](SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        router.Handle(engine, e, 1280, 720, 1280, 720);
    };
    struct Case {
        const char* name;
        SDL_Scancode code;
        Uint16 mod;
        bool toggles;
        bool returnDown;  ///< the game sees Return go down
    };
    const Case cases[] = {
        {"F11", SDL_SCANCODE_F11, KMOD_NONE, true, false},
        {"Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, true, false},
        {"right Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_RALT, true, false},
        {"Return", SDL_SCANCODE_RETURN, KMOD_NONE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value just before the press is the reference, since no row begins from a fixed
        // state: F11 switches the flag, Alt+Enter switches it back, and right Alt with the
        // keypad's Enter switches it once more.
        const bool before = DisplaySettings::Fullscreen();
        key(c.code, true, c.mod);
        Input::BeginFrame();
        EXPECT_EQ(DisplaySettings::Fullscreen(), c.toggles ? !before : before);
        EXPECT_EQ(Input::GetKeyDown(Key::Return), c.returnDown);
        key(c.code, false, c.mod);
        Input::BeginFrame();
        EXPECT_EQ(DisplaySettings::Fullscreen(), c.toggles ? !before : before) << "the key going up changes nothing";
    }
    // Three of the four rows toggle, so the loop ends with the flag opposite to where it began.
    StaticState::ResetAll();
}

}  // namespace
}  // namespace gb
