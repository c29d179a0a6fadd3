#pragma once

#include "render/FrameStats.hpp"

namespace gb {

/// CPU time the drawing thread spends inside GL calls (the driver's work, which with a software
/// renderer is most of a frame), kept apart so the frame statistics can show our own time.
class DriverClock {
public:
    /// Counts the CPU time from construction to destruction as driver time. A pass opens one
    /// scope around all of its GL work; scopes opened inside it (a mesh's draw) count nothing
    /// more, so each stretch is read from the clock once.
    class Scope {
    public:
        Scope() {
            if (depth++ == 0) start = FrameStats::ThreadCpuSeconds();
        }
        ~Scope() {
            if (--depth == 0) total += FrameStats::ThreadCpuSeconds() - start;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        double start = 0.0;
    };

    /// Driver seconds counted since the last call.
    static double Take() {
        const double t = total;
        total = 0.0;
        return t;
    }

private:
    static inline double total = 0.0;
    static inline int depth = 0;  // scopes open
};

}  // namespace gb
