#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Engine.hpp"
#include "render/GamepadRouter.hpp"

union SDL_Event;

namespace gb {

/// Turns the window's events into the game's input: keys into Input, the mouse and every finger
/// into UiInput pointers, the mouse wheel into scrolling, Escape into a press of the scene's pause button, F3 into the
/// statistics overlay and F12 into a screenshot request; game controllers go through
/// GamepadRouter.
class InputRouter {
public:
    /// Pointer id of the mouse; fingers get ids from 1 up.
    static constexpr int kMousePointer = 0;
    /// Name of the object whose Button Escape presses.
    static constexpr const char* kPauseButtonName = "PauseButton";

    /// Handles every pending window event. Returns false once the window was asked to close.
    bool Poll(Engine& engine, int drawableWidth, int drawableHeight);
    /// Handles one event; `windowWidth`/`Height` are the window's size in its own units, used to
    /// turn mouse and finger positions into drawable pixels.
    bool Handle(Engine& engine, const SDL_Event& event, int drawableWidth, int drawableHeight, int windowWidth,
                int windowHeight);

    /// Sees every event as it enters Handle, before it acts, with the sizes Handle was given:
    /// the recorder of `play --record`. One for the process; empty stops it.
    using Tap = std::function<void(const SDL_Event&, int drawableWidth, int drawableHeight, int windowWidth, int windowHeight)>;
    static void SetTap(Tap tap);

    /// Presses the Button of the first active object named "PauseButton". Returns whether one acted.
    static bool PressPauseButton(Engine& engine);

    /// The game-controller half of the input.
    GamepadRouter& Gamepad() { return gamepad; }

    bool ShowStats() const { return showStats; }
    void SetShowStats(bool value) { showStats = value; }
    /// Whether F12 asked for a screenshot since the last call.
    bool TakeScreenshotRequest();
    void SetScreenshotFolder(std::string folder) { screenshotFolder = std::move(folder); }
    /// Where the next F12 screenshot goes.
    std::string NextScreenshotPath() const;

private:
    int FingerPointer(int64_t fingerId);

    bool showStats = false;
    bool screenshotRequested = false;
    std::string screenshotFolder;
    std::map<int64_t, int> fingers;
    GamepadRouter gamepad;
    int nextFinger = 1;
};

}  // namespace gb
