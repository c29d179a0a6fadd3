/*
 * Sends pulses to the service that was set, or to a recorder while the pointer is null.
 */
#include "engine/services/Haptics.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

HapticsService* current = nullptr;

}  // namespace

GB_STATIC_RESET([] {
    current = nullptr;
    // Only the recorded pulses go; the recorder object itself lives on.
    Haptics::Recorder().pulses.clear();
});

RecordingHaptics& Haptics::Recorder() {
    static RecordingHaptics recorder;
    return recorder;
}

HapticsService& Haptics::Get() { return current ? *current : Recorder(); }

void Haptics::Set(HapticsService* service) { current = service; }

}  // namespace gb
