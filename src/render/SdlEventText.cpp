/*
 * Turns SDL input events into single lines of text and back. Write picks the words for an event,
 * or returns nothing for one it leaves out; Read splits a line with Words, checks its parts with
 * Number and Press, and fills a cleared event. Both must agree on the order and meaning of the
 * words, so a change to a format on one side needs the same change on the other.
 */
#include "render/SdlEventText.hpp"

#include <SDL.h>

#include <charconv>
#include <vector>

#include <fmt/format.h>

namespace gb {
namespace {

// Splits at spaces only, and a run of spaces counts as one. The results are views into the line,
// so they are valid only as long as its characters are.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Accepts a word only if the number uses all of it: "12" passes, while "12x", "+12" and an empty
// word fail.
template <typename T>
bool Number(std::string_view word, T& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

/// "down" or "up".
bool Press(std::string_view word, bool& down) {
    if (word != "down" && word != "up") return false;
    down = word == "down";
    return true;
}

}  // namespace

std::optional<std::string> SdlEventText::Write(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats of a held key are left out, so one press gives one "down" line.
            if (e.key.repeat) return std::nullopt;
            return fmt::format("key {} {}", e.type == SDL_KEYDOWN ? "down" : "up", int(e.key.keysym.scancode));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can derive mouse events from touches. The finger events are written themselves,
            // so writing these too would record one touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return fmt::format("mouse {} {} {} {}", e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up", int(e.button.button),
                               e.button.x, e.button.y);
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return fmt::format("mouse move {} {}", e.motion.x, e.motion.y);
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return fmt::format("wheel {} {} {} {}", e.wheel.y, e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1 : 0,
                               e.wheel.mouseX, e.wheel.mouseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse case: a finger event derived from the mouse, whose own event is already
            // written.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            const char* what = e.type == SDL_FINGERDOWN ? "down" : e.type == SDL_FINGERUP ? "up" : "move";
            // fmt writes the shortest digits that give back the same float, so the position
            // survives the trip through text.
            return fmt::format("finger {} {} {} {} {}", what, (long long)e.tfinger.touchId, (long long)e.tfinger.fingerId,
                               e.tfinger.x, e.tfinger.y);
        }
        case SDL_CONTROLLERAXISMOTION:
            return fmt::format("pad axis {} {}", int(e.caxis.axis), e.caxis.value);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return fmt::format("pad {} {}", e.type == SDL_CONTROLLERBUTTONDOWN ? "down" : "up", int(e.cbutton.button));
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return std::string("focus lost");
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Sets e.type only after a line's checks have passed, so on failure it stays 0, though other
// fields may already hold parsed values.
bool SdlEventText::Read(std::string_view line, SDL_Event& e, std::string& error) {
    // Fields the text does not carry must not keep values from an earlier event. For mouse events
    // this leaves which at 0, so they do not count as touch-made.
    e = SDL_Event{};
    const std::vector<std::string_view> w = Words(line);
    const auto fail = [&](const char* why) {
        error = fmt::format("\"{}\": {}", line, why);
        return false;
    };
    // Compares exactly, so surplus words are an error too; tested first in each condition, it also
    // ensures the indexed words exist.
    const auto count = [&](size_t n) { return w.size() == n; };
    bool down = false;
    if (w.empty()) return fail("no event");
    if (w[0] == "key") {
        int scancode = 0;
        if (!count(3) || !Press(w[1], down) || !Number(w[2], scancode) || scancode <= 0 || scancode >= SDL_NUM_SCANCODES) {
            return fail("expected \"key down|up SCANCODE\"");
        }
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
        // The text holds only the scancode, so the key symbol follows the keyboard layout in use
        // when the line is read.
        e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
        return true;
    }
    // Has to come before the general mouse case, where Press would reject "move".
    if (w[0] == "mouse" && w.size() >= 2 && w[1] == "move") {
        if (!count(4) || !Number(w[2], e.motion.x) || !Number(w[3], e.motion.y)) return fail("expected \"mouse move X Y\"");
        e.type = SDL_MOUSEMOTION;
        return true;
    }
    if (w[0] == "mouse") {
        int button = 0;
        if (!count(5) || !Press(w[1], down) || !Number(w[2], button) || button < 1 || button > 255 ||
            !Number(w[3], e.button.x) || !Number(w[4], e.button.y)) {
            return fail("expected \"mouse down|up BUTTON X Y\" or \"mouse move X Y\"");
        }
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(button);
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        // The click count is not in the text, so a double click reads back as two single clicks.
        e.button.clicks = 1;
        return true;
    }
    if (w[0] == "wheel") {
        int flipped = 0;
        if (!count(5) || !Number(w[1], e.wheel.y) || !Number(w[2], flipped) || (flipped != 0 && flipped != 1) ||
            !Number(w[3], e.wheel.mouseX) || !Number(w[4], e.wheel.mouseY)) {
            return fail("expected \"wheel NOTCHES FLIPPED X Y\"");
        }
        e.type = SDL_MOUSEWHEEL;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        // Only whole notches are written, so the precise value is rebuilt from them: "wheel -1 0
        // 320 200" gives y -1 and preciseY -1.0 at 320, 200, not flipped.
        e.wheel.preciseY = float(e.wheel.y);
        return true;
    }
    if (w[0] == "finger") {
        long long touch = 0, finger = 0;
        const bool kind = count(6) && (w[1] == "down" || w[1] == "move" || w[1] == "up");
        if (!kind || !Number(w[2], touch) || !Number(w[3], finger) || !Number(w[4], e.tfinger.x) ||
            !Number(w[5], e.tfinger.y) || touch == SDL_MOUSE_TOUCHID) {
            return fail("expected \"finger down|move|up TOUCH FINGER X Y\"");
        }
        // The check above let only three words through, so what is left here is "move".
        e.type = w[1] == "down" ? SDL_FINGERDOWN : w[1] == "up" ? SDL_FINGERUP : SDL_FINGERMOTION;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        return true;
    }
    if (w[0] == "pad" && w.size() >= 2 && w[1] == "axis") {
        int axis = 0, value = 0;
        // The limits are those of Sint16. Without them the cast below would wrap, turning 40000
        // into -25536.
        if (!count(4) || !Number(w[2], axis) || axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX || !Number(w[3], value) ||
            value < -32768 || value > 32767) {
            return fail("expected \"pad axis AXIS VALUE\"");
        }
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = static_cast<Sint16>(value);
        return true;
    }
    if (w[0] == "pad") {
        int button = 0;
        // Unlike mouse buttons, which start at 1, controller buttons start at 0, so 0 is valid
        // here.
        if (!count(3) || !Press(w[1], down) || !Number(w[2], button) || button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) {
            return fail("expected \"pad down|up BUTTON\" or \"pad axis AXIS VALUE\"");
        }
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return true;
    }
    if (count(2) && w[0] == "focus" && w[1] == "lost") {
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        return true;
    }
    // Reached by an unknown first word, and also by "focus" followed by anything other than the
    // single word "lost".
    return fail("not an input event (key, mouse, wheel, finger, pad, focus)");
}

}  // namespace gb
