#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

/// Base of the user-interface elements the player operates: buttons, sliders, toggles. A
/// non-interactable element still catches the pointer but does nothing. The look flags are
/// for the renderer.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    /// Interactable, enabled and on an active object: it reacts to the player.
    bool IsUsable() const { return interactable && IsActiveAndEnabled(); }
    /// Held down by a pointer.
    bool IsPressed() const { return pressed; }
    void SetPressedLook(bool value) { pressed = value; }

protected:
    /// Runs bindings with no value (each binding's own arg).
    static void RunBindings(const std::vector<MethodBinding>& bindings);
    /// Runs change bindings: a bound method that takes a value of `kind` gets `value`; any other
    /// gets the binding's own arg (for example the element itself as an object).
    static void RunValueBindings(const std::vector<MethodBinding>& bindings, const MethodArg& value, ArgKind kind);

private:
    bool pressed = false;
};

}  // namespace gb
