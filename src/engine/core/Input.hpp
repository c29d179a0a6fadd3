#pragma once

#include <string_view>

#include "engine/core/Math.hpp"

namespace gb {

/// Keys the game and the engine listen to.
enum class Key {
    W, A, S, D, Q, E, R, F, C, Space, LeftShift, Up, Down, Left, Right, Escape, Return, Tab,
    F1, F3, F12, Num1, Num2, Num3, Num4, Count
};

/// Keyboard state with per-frame edges. The window (or the automation driver) reports changes;
/// the engine turns them into edges at the start of each frame.
class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);  ///< pressed since the previous frame
    static bool GetKeyUp(Key key);    ///< released since the previous frame

    /// Reports a key change; it becomes visible at the next frame start.
    static void SetKey(Key key, bool down);
    /// Turns reported changes into this frame's state and edges.
    static void BeginFrame();
    static void Reset();

    /// Analogue steering from a wheel or tilt, -1..1.
    static float SteeringAxis();
    static void SetSteeringAxis(float value);
    /// The device's sideways tilt, -1 (full left) .. 1 (full right), as reported by the window:
    /// a gamepad stick, or the mouse's place across the window on a desktop without one.
    static float TiltAxis();
    static void SetTiltAxis(float value);

    /// A key by its name ("W", "Space", "Escape", "Up"), or Key::Count.
    static Key KeyFromName(std::string_view name);
};

}  // namespace gb
