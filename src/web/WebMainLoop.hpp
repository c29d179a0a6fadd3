#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gb {

/// The browser's frame loop: the browser calls back once per display frame, and the caller's
/// stack stays as it is between frames.
class WebMainLoop {
public:
    /// Calls `frame` every display frame until it returns false, then `finish` once. Never
    /// returns to the caller.
    [[noreturn]] static void Run(std::function<bool()> frame, std::function<int()> finish);
    /// Tells the page about the frame just drawn: the scene it shows, its draw calls and
    /// triangles, and the frame time in milliseconds averaged over the last half second.
    static void FrameDrawn(const std::string& scene, uint64_t drawCalls, uint64_t triangles, double frameMs);
};

}  // namespace gb
