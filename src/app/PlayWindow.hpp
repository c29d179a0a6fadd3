#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/ExitCode.hpp"
#include "render/RenderQuality.hpp"

namespace gb {

class Engine;

/// How the play loop runs.
struct WindowOptions {
    int width = 1280;          ///< window pixels
    int height = 720;          ///< window pixels
    bool fullscreen = false;
    Antialiasing antialiasing = Antialiasing::Auto;
    /// No window, no drawing, no sound device: the same frame loop at the fixed frame time.
    bool headless = false;
    bool vsync = true;
    /// When set, the frame after `frames` frames is written to this PNG and the loop ends.
    std::string screenshotPath;
    /// Frames to run before the screenshot or the end; 0 runs until the window closes (or,
    /// headless, until `keepRunning` says stop).
    int frames = 0;
    /// Seconds per frame when the frame time is fixed: headless, and runs with a frame count.
    float fixedDeltaTime = 1.0f / 60.0f;
    /// Steps by the fixed frame time even without a frame count: the pilot in a window plays at
    /// 60 frames a second of game time, as it does headless, however fast the window draws.
    bool fixedStep = false;
    /// The frame statistics printed at exit go to standard output (--stats) instead of
    /// standard error, and are printed whether or not F3 was used.
    bool statsOnStdout = false;
    /// The frames replay a recording, which brings its own input and screen size: the window's
    /// events are drained (closing it still ends the run) and its size is not reported.
    bool replay = false;
    /// Where F12 screenshots go; empty uses the data folder.
    std::string dataDirectory;
    /// Asked after every frame; returning false ends the loop.
    std::function<bool(Engine&)> keepRunning;
};

/// The exit code of a windowed run with no display to open the window on: the run cannot be
/// done as asked, like a usage error.
inline constexpr int kExitNoDisplay = kExitUsage;

/// Runs the engine's frames in a window (or headless) until the window closes, the frame count
/// is reached or `keepRunning` stops it. The scene must already be loaded. Returns the process
/// exit code: 0, kExitNoDisplay without a display, or 1 when the window, the GL context or the
/// screenshot failed (with a message on standard error).
int RunWindowed(const WindowOptions& options, Engine& engine);

/// A window whose frames someone else steps, one at a time (the autoplay pilot in a window).
/// Frames use the fixed frame time; a screenshot, if asked for, is written at Close.
class SteppedWindow {
public:
    SteppedWindow(const WindowOptions& options, Engine& engine);
    ~SteppedWindow();
    SteppedWindow(const SteppedWindow&) = delete;
    SteppedWindow& operator=(const SteppedWindow&) = delete;

    /// Opens the window; false (with a message on standard error) when it cannot.
    bool Open();
    /// The exit code after Open failed: kExitNoDisplay, or 1.
    int ExitCode() const;
    /// Handles input, steps and draws one frame; false once the player has closed the window.
    /// Without `draw` the frame is stepped but neither drawn nor shown (a run played faster
    /// than it is drawn).
    bool Step(bool draw = true);
    /// Draws one more frame, writes the screenshot if one was asked for, and closes. Returns the
    /// exit code as RunWindowed does.
    int Close();

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace gb
