#pragma once

#include <string>

namespace gb {

/// What the page may ask the running game between frames, one JSON line in, one JSON answer
/// out (the page calls the exported `gb_web_query`): the driver's reading commands ("rect",
/// "read", "field" without a value, "find", "get") on the live scene at the canvas's size, a
/// "rect" answer also naming what lies over the element ("coveredBy", or null), and "input", the
/// state of the driving controls. Nothing that changes the game or steps frames is
/// answered, so a page script cannot play in the player's place.
class WebQuery {
public:
    static std::string Answer(const std::string& line);
};

}  // namespace gb
