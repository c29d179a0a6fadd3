#include "render/FrameStats.hpp"

namespace gb {

void FrameStats::BeginFrame() {
    drawCalls = 0;
    triangles = 0;
}

void FrameStats::EndFrame(double seconds) {
    lastDrawCalls = drawCalls;
    lastTriangles = triangles;
    ++frames;
    windowSeconds += seconds > 0.0 ? seconds : 0.0;
    ++windowFrames;
    if (windowSeconds >= kAverageWindow || fps == 0.0) {
        if (windowSeconds > 0.0) {
            fps = double(windowFrames) / windowSeconds;
            frameMs = 1000.0 * windowSeconds / double(windowFrames);
        }
        windowSeconds = 0.0;
        windowFrames = 0;
    }
}

}  // namespace gb
