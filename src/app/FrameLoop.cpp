#include "app/FrameLoop.hpp"

#include <utility>

#ifdef __EMSCRIPTEN__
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

}  // namespace gb
