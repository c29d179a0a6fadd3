/*
 * Counts draws per frame and averages timings over a window of frames. A frame runs BeginFrame,
 * then the draw counting, then EndFrame, which publishes the counts at once but the averages only
 * when the window closes.
 */
#include "render/FrameStats.hpp"

#include <ctime>

namespace gb {

double FrameStats::ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void FrameStats::BeginFrame() {
    drawCalls = 0;
    triangles = 0;
}

void FrameStats::EndFrame(double seconds, double simulationSeconds, double drawSeconds, double driverSeconds) {
    lastDrawCalls = drawCalls;
    lastTriangles = triangles;
    ++frames;
    // Negative or NaN times count as zero.
    windowSeconds += seconds > 0.0 ? seconds : 0.0;
    windowSimulation += simulationSeconds > 0.0 ? simulationSeconds : 0.0;
    windowDraw += drawSeconds > 0.0 ? drawSeconds : 0.0;
    windowDriver += driverSeconds > 0.0 ? driverSeconds : 0.0;
    ++windowFrames;
    // The first timed frame publishes immediately, as `fps` is still 0. Later, 30 frames in 0.5 s
    // give 60 frames per second and about 16.7 ms each.
    if (windowSeconds >= kAverageWindow || fps == 0.0) {
        if (windowSeconds > 0.0) {
            fps = double(windowFrames) / windowSeconds;
            frameMs = 1000.0 * windowSeconds / double(windowFrames);
        }
        simulationMs = 1000.0 * windowSimulation / double(windowFrames);
        drawMs = 1000.0 * windowDraw / double(windowFrames);
        driverMs = 1000.0 * windowDriver / double(windowFrames);
        windowSeconds = 0.0;
        windowSimulation = 0.0;
        windowDraw = 0.0;
        windowDriver = 0.0;
        windowFrames = 0;
    }
}

}  // namespace gb
