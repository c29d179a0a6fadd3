#pragma once

#include <functional>
#include <string>

namespace gb {

class Engine;

/// How the play loop runs.
struct WindowOptions {
    int width = 1280;          ///< window pixels
    int height = 720;          ///< window pixels
    bool fullscreen = false;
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
    /// Where F12 screenshots go; empty uses the data folder.
    std::string dataDirectory;
    /// Asked after every frame; returning false ends the loop.
    std::function<bool(Engine&)> keepRunning;
};

/// Runs the engine's frames in a window (or headless) until the window closes, the frame count
/// is reached or `keepRunning` stops it. The scene must already be loaded. Returns the process
/// exit code: 0, or 1 when the window, the GL context or the screenshot failed (with a message
/// on standard error).
int RunWindowed(const WindowOptions& options, Engine& engine);

}  // namespace gb
