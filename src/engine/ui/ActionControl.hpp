#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

class Text;

/// Puts an on-screen control on its action of the input map (ActionMap): its keys and pad
/// inputs work it as a finger does, and `hint` shows them while the last input came from the
/// keyboard or the pad.
/// - On a slider, a held key moves the value toward its end at `rangeSeconds` per whole range
///   and letting go ends the drag as a finger's lift does (a spring-back slider returns to its
///   middle); a pad stick puts the slider where the stick is, as a stick at rest its middle.
/// - On a button, hold target or toggle, the key or pad button going down presses it (a hold
///   target is held until it comes up). A control under a later-drawn panel that catches the
///   pointer (an open dialog) is not pressed.
/// Only controls on active objects answer, so each machine's own group takes the keys while
/// it is shown.
class ActionControl final : public Behaviour {
public:
    /// The action's name in the input map ("Crane.Arm1").
    std::string action;
    /// Seconds a held key takes to move the slider across its whole range.
    float rangeSeconds = 1.5f;
    /// The caption that shows the key or pad input; none when empty.
    Ref<Text> hint;
    /// Only shows the caption: another component works the control from the same action (the
    /// driving buttons, which DriveKeys presses).
    bool hintOnly = false;

    void OnEnable() override;
    void OnDisable() override;

    /// One frame of input for this control: `dt` seconds of held keys.
    void Step(float dt);
    /// Whether a key or pad button is holding the control now.
    bool IsHeldByInput() const { return held || keyDrag; }

private:
    void Release();
    void StepSlider(float dt);
    void StepButton();
    void ShowHint();

    bool keyDrag = false;      // a key is moving the slider, as a finger drags it
    bool held = false;         // a key or pad button holds the button down
    bool inputDown = false;    // the action's input was down last frame
    float lastStick = 0.0f;    // the stick value last applied
    bool stickActive = false;  // the stick has moved the slider since it was last at rest
    int hintDevice = -1;       // the device and map version the caption was made for
    int hintVersion = -1;
};

}  // namespace gb
