#pragma once

#include <cstdint>

namespace gb {

/// Figures of the frames drawn: counted while a frame is drawn, smoothed over about a second
/// for display.
class FrameStats {
public:
    /// Starts counting a new frame.
    void BeginFrame();
    /// Counts one draw call of `triangles` triangles.
    void AddDraw(uint64_t triangles) {
        ++drawCalls;
        this->triangles += triangles;
    }
    /// Ends the frame that took `seconds` from the previous frame's end (wall clock), of which
    /// the program's thread spent (CPU time) `simulationSeconds` in the frame's steps,
    /// `drawSeconds` collecting the scene, building batches and the interface and issuing the
    /// draws, and `driverSeconds` inside the GL calls themselves.
    void EndFrame(double seconds, double simulationSeconds = 0.0, double drawSeconds = 0.0, double driverSeconds = 0.0);

    /// Draw calls of the last finished frame.
    uint64_t DrawCalls() const { return lastDrawCalls; }
    /// Triangles of the last finished frame.
    uint64_t Triangles() const { return lastTriangles; }
    /// Frames per second, averaged over the last half second or more.
    double FramesPerSecond() const { return fps; }
    /// Milliseconds per frame, averaged like FramesPerSecond.
    double FrameMilliseconds() const { return frameMs; }
    uint64_t FrameCount() const { return frames; }
    /// Our CPU milliseconds per frame (simulation plus drawing), averaged like FramesPerSecond.
    double CpuMilliseconds() const { return simulationMs + drawMs; }
    double SimulationMilliseconds() const { return simulationMs; }
    double DrawMilliseconds() const { return drawMs; }
    /// CPU milliseconds per frame inside GL calls, not counted in CpuMilliseconds.
    double DriverMilliseconds() const { return driverMs; }

    /// CPU seconds the calling thread has used so far.
    static double ThreadCpuSeconds();

private:
    static constexpr double kAverageWindow = 0.5;  // seconds

    uint64_t drawCalls = 0;
    uint64_t triangles = 0;
    uint64_t lastDrawCalls = 0;
    uint64_t lastTriangles = 0;
    uint64_t frames = 0;
    double windowSeconds = 0.0;
    double windowSimulation = 0.0;
    double windowDraw = 0.0;
    double windowDriver = 0.0;
    int windowFrames = 0;
    double fps = 0.0;
    double frameMs = 0.0;
    double simulationMs = 0.0;
    double drawMs = 0.0;
    double driverMs = 0.0;
};

}  // namespace gb
