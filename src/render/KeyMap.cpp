/*
 * Translates SDL scan codes into the game's keys through one switch, with no state of its own.
 * InputRouter::Handle passes key events through it before they reach Input.
 */
#include "render/KeyMap.hpp"

#include <SDL_scancode.h>

namespace gb {

Key KeyMap::FromScancode(int scancode) {
    switch (scancode) {
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_Q: return Key::Q;
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_R: return Key::R;
        case SDL_SCANCODE_F: return Key::F;
        case SDL_SCANCODE_C: return Key::C;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Return;
        // Both Enter keys share one game key, so menus cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_F1: return Key::F1;
        case SDL_SCANCODE_F3: return Key::F3;
        case SDL_SCANCODE_F12: return Key::F12;
        // Only the digits of the main row are mapped; the keypad's digits fall through to the
        // default.
        case SDL_SCANCODE_1: return Key::Num1;
        case SDL_SCANCODE_2: return Key::Num2;
        case SDL_SCANCODE_3: return Key::Num3;
        case SDL_SCANCODE_4: return Key::Num4;
        // Count is not a real key but the end of the enumeration's range, so callers must test for
        // it before using the result, as InputRouter::Handle does.
        default: return Key::Count;
    }
}

}  // namespace gb
