#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

/// A key that acts on a user-interface element: Escape on a back button, Return on the main
/// button of a screen, the arrows on a strip. When the key goes down, the shortcut of that key
/// drawn last (the topmost screen or dialog) acts: it presses its object's Button, or runs its
/// own bindings when the object has none. A shortcut whose button cannot be pressed, or whose
/// element lies under a later-drawn panel that catches the pointer, does not act, so a key
/// never reaches through an open dialog. Gamepad buttons arrive as the same keys.
class KeyShortcut final : public Component {
public:
    /// The key's name ("Escape", "Return", "Left", "Right", "Up", "Down", "Space", letters).
    std::string key;
    /// Run when the object carries no Button.
    std::vector<MethodBinding> onKey;

    void OnEnable() override;

    /// Acts on a key that went down: the topmost shortcut of that key acts. Returns whether one
    /// did. The engine calls it at the start of each frame for every key that went down.
    static bool Dispatch(Key pressed);
    /// Whether something that catches the pointer (not one of `o`'s own parts) lies over the
    /// middle of `o`: a dialog or a video open over a control. The one check every input meets
    /// (touch, keys, pad, the driver), so none can press what a finger cannot reach.
    static bool IsCovered(const GameObject& o);
};

}  // namespace gb
