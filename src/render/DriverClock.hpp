#pragma once

#include "render/FrameStats.hpp"

namespace gb {

/// CPU time the drawing thread spends inside GL calls (the driver's work, which with a software
/// renderer is most of a frame), kept apart so the frame statistics can show our own time.
class DriverClock {
public:
    /// Counts the CPU time from construction to destruction as driver time.
    class Scope {
    public:
        Scope() : start(FrameStats::ThreadCpuSeconds()) {}
        ~Scope() { total += FrameStats::ThreadCpuSeconds() - start; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        double start;
    };

    static void Add(double seconds) { total += seconds; }

    /// Driver seconds counted since the last call.
    static double Take() {
        const double t = total;
        total = 0.0;
        return t;
    }

private:
    static inline double total = 0.0;
};

}  // namespace gb
