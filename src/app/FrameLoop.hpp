#pragma once

#include <functional>

namespace gb {

/// The loop that drives a window's frames. On the desktop it calls the frame function until it
/// returns false and returns what `finish` returns; in the browser the same two functions go to
/// the browser's frame loop (one call per display frame) and Run never returns, the exit code
/// being printed when the run ends. Everything the functions use must outlive the loop: in the
/// browser the caller's stack stays as it is while the page runs.
class FrameLoop {
public:
    static int Run(std::function<bool()> frame, std::function<int()> finish);
    /// Seconds from the platform's start to now: in a browser, since the page was opened; on
    /// the desktop 0 (the program is the start).
    static double SecondsSincePlatformStart();
};

}  // namespace gb
