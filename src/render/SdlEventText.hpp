#pragma once

#include <optional>
#include <string>
#include <string_view>

union SDL_Event;

namespace gb {

/// One window input event as a line of text and back: the keys, mouse, wheel, fingers, pad
/// axes and buttons the input router reads, with every field it reads, so that an event read
/// back acts as the one written. Positions are the window's own units, as the event had them.
///
///     key down 26            (a scan code)
///     mouse down 1 640 360   (button, x, y)
///     mouse move 652 371
///     wheel 1 0 640 360      (notches, flipped, x, y)
///     finger down 3 7 0.5 0.25   (touch device, finger, x, y as fractions of the window)
///     pad axis 4 20000       (axis, value)
///     pad down 0             (button)
///     focus lost
class SdlEventText {
public:
    /// The line of an event the router acts on; nullopt for any other (window moves, key
    /// repeats, pads plugged in).
    static std::optional<std::string> Write(const SDL_Event& event);
    /// The event of a line; false, with the reason in `error`, for a line that is none.
    static bool Read(std::string_view line, SDL_Event& event, std::string& error);
};

}  // namespace gb
