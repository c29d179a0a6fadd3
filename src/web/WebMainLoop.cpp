#include "web/WebMainLoop.hpp"

#include <emscripten.h>

#include <cstdio>
#include <utility>

namespace gb {
namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<int()> finish;
};

Loop& Current() {
    static Loop loop;
    return loop;
}

void OneFrame() {
    Loop& loop = Current();
    if (loop.frame()) return;
    emscripten_cancel_main_loop();
    const int code = loop.finish();
    std::printf("groundbreak: the game ended (exit code %d)\n", code);
    std::fflush(stdout);
}

}  // namespace

void WebMainLoop::FrameDrawn(const std::string& scene, uint64_t drawCalls, uint64_t triangles, double frameMs) {
    EM_ASM({
        if (window.groundbreakPage) window.groundbreakPage.frameDrawn(UTF8ToString($0), $1, $2, $3);
    }, scene.c_str(), static_cast<double>(drawCalls), static_cast<double>(triangles), frameMs);
}

void WebMainLoop::Run(std::function<bool()> frame, std::function<int()> finish) {
    Current() = {std::move(frame), std::move(finish)};
    // 0: the browser's own frame rate; 1: unwind to the browser without running the caller's
    // destructors, so the objects the frame uses stay where they are.
    emscripten_set_main_loop(OneFrame, 0, 1);
    __builtin_unreachable();
}

}  // namespace gb
