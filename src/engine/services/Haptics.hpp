#pragma once

#include "engine/services/HapticsService.hpp"
#include "engine/services/RecordingHaptics.hpp"

namespace gb {

/// The haptics service the game talks to. Until the app sets one, pulses go to a process-wide
/// recording double; a static-state reset empties the recording and detaches a set service.
class Haptics {
public:
    static HapticsService& Get();
    /// Routes pulses to `service` (not owned; it must outlive its use), or back to the recording
    /// double when nullptr.
    static void Set(HapticsService* service);
    /// The process-wide recording double.
    static RecordingHaptics& Recorder();
    /// The medium-strength pulse of a break.
    static void MediumImpact() { Get().Impact(HapticImpact::Medium); }
};

}  // namespace gb
