/*
 * Chooses at compile time who owns the frame loop: a plain loop here, or the browser's, which is
 * handed both functions by move.
 */
#include "app/FrameLoop.hpp"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "web/WebMainLoop.hpp"
#endif

namespace gb {

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
#ifdef __EMSCRIPTEN__
    WebMainLoop::Run(std::move(frame), std::move(finish));
#else
    while (frame()) {
    }
    return finish();
#endif
}

double FrameLoop::SecondsSincePlatformStart() {
#ifdef __EMSCRIPTEN__
    return emscripten_get_now() / 1000.0;
#else
    return 0.0;
#endif
}

}  // namespace gb
