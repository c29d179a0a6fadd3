#pragma once

#include <functional>

#include "engine/services/AnalyticsService.hpp"
#include "engine/services/RecordingAnalytics.hpp"

namespace gb {

/// The analytics service the game talks to. Until the app sets one, calls go to a process-wide
/// recording double, so tests can inspect them; a static-state reset empties the recording and
/// detaches a set service.
class Analytics {
public:
    static AnalyticsService& Get();
    /// Routes calls to `service` (not owned; it must outlive its use), or back to the recording
    /// double when nullptr.
    static void Set(AnalyticsService* service);
    /// While `gate` answers false, calls are dropped, neither buffered nor written (the player
    /// has not agreed to a play log). An empty gate lets every call through; a static-state reset
    /// empties it.
    static void SetGate(std::function<bool()> gate);
    /// The process-wide recording double.
    static RecordingAnalytics& Recorder();
};

}  // namespace gb
