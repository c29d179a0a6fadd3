#pragma once

#include <functional>

namespace gb {

/// The browser's frame loop: the browser calls back once per display frame, and the caller's
/// stack stays as it is between frames.
class WebMainLoop {
public:
    /// Calls `frame` every display frame until it returns false, then `finish` once. Never
    /// returns to the caller.
    [[noreturn]] static void Run(std::function<bool()> frame, std::function<int()> finish);
};

}  // namespace gb
