#pragma once

#include <string_view>

#include "engine/core/Math.hpp"

namespace gb {

/// Keys the game and the engine listen to. New keys go at the end, before Count, so that the
/// older ones keep their numbers.
enum class Key {
    W, A, S, D, Q, E, R, F, C, Space, LeftShift, Up, Down, Left, Right, Escape, Return, Tab,
    F1, F3, F12, Num1, Num2, Num3, Num4,
    B, G, H, I, J, K, L, M, N, O, P, T, U, V, X, Y, Z,
    Num0, Num5, Num6, Num7, Num8, Num9,
    Semicolon, Comma, Period, Slash, Minus, Equals, LeftBracket, RightBracket, Apostrophe, Backslash,
    RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, Backspace, Insert, Delete, Home, End, PageUp,
    PageDown, F2, F4, F5, F6, F7, F8, F9, F10, F11,
    Count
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
    /// The name of a key ("W", "Space", "Semicolon"), or "" for Key::Count.
    static std::string_view KeyName(Key key);
    /// Whether the last input came from the keyboard, the pad or a pointer (mouse or finger); the
    /// on-screen controls show key or pad captions after the first two.
    enum class Device { Pointer, Keyboard, Pad };
    static Device LastDevice();
    static void SetLastDevice(Device device);

    /// Gamepad buttons and axes by name ("A", "LeftShoulder", "RightY", "LeftTrigger"), as the
    /// pad reported them; axes −1..1 (triggers 0..1), pushed away is up. Buttons become visible
    /// at the next frame start, as keys do.
    static bool GetPadButton(std::string_view name);
    static bool GetPadButtonDown(std::string_view name);
    static float PadAxis(std::string_view name);
    static void SetPadButton(std::string_view name, bool down);
    static void SetPadAxis(std::string_view name, float value);
    /// Pad button names, in a fixed order; axis names.
    static const std::string_view* PadButtonNames(int& count);
    static const std::string_view* PadAxisNames(int& count);
};

}  // namespace gb
