#pragma once

#include <map>

#include "engine/core/Engine.hpp"

union SDL_Event;

namespace gb {

/// Turns game-controller events into the game's input, through SDL's controller mapping so any
/// mapped pad reads alike:
/// - every button and axis goes to Input's pad state, which the input map (ActionMap) reads:
///   by default the right trigger is the throttle, the left trigger the brake and reverse;
/// - left stick sideways steers (and is the tilt of the tilt scheme); the d-pad's left and
///   right steer too;
/// - the d-pad is also the arrow keys, A the Return key and B the Escape key, for the menus;
/// - every stick and the triggers (right minus left) also move the shown sliders bound to them,
///   and every button presses the shown controls bound to it (GamepadBinding);
/// - Start pauses when no control is bound to it.
/// Without a pad the mouse's place across the window is the tilt.
class GamepadRouter {
public:
    /// Stick travel (0..1) that steers nothing.
    static constexpr float kStickDeadZone = 0.15f;

    ~GamepadRouter();

    /// Starts SDL's controller subsystem and opens the pads already plugged in (once).
    void Start();
    /// Handles a controller or mouse-motion event; returns whether it was one of them.
    bool Handle(Engine& engine, const SDL_Event& event, int windowWidth);
    /// Number of pads open now.
    int PadCount() const { return static_cast<int>(pads.size()); }
    /// Rumbles every open pad for `milliseconds`, its low- and high-frequency motors at `low` and
    /// `high` (0..1). Pads without motors, and no pads at all, do nothing.
    void Rumble(float low, float high, int milliseconds);

private:
    void Open(int deviceIndex);
    void Close(int instanceId);
    void Axis(int axis, float value);
    void Button(Engine& engine, int button, bool down);

    std::map<int, void*> pads;  // joystick instance id → SDL_GameController
    float leftTrigger = 0.0f;
    float rightTrigger = 0.0f;
    bool started = false;
    bool ownsSubsystem = false;
};

}  // namespace gb
