#pragma once

#include "engine/core/Input.hpp"

namespace gb {

/// Which game key a physical key is. Letters go by their place on the keyboard, so W A S D sit
/// under the left hand whatever the layout.
class KeyMap {
public:
    /// The key for an SDL scan code, or Key::Count for keys the game ignores.
    static Key FromScancode(int scancode);
};

}  // namespace gb
