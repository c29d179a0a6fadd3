/*
 * Sends analytics calls to the service that was set, or to a recorder while the pointer is null.
 */
#include "engine/services/Analytics.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

AnalyticsService* current = nullptr;

}  // namespace

GB_STATIC_RESET([] {
    current = nullptr;
    Analytics::Recorder().calls.clear();
});

RecordingAnalytics& Analytics::Recorder() {
    // Built on first use, so it does not depend on static initialisation order across files.
    static RecordingAnalytics recorder;
    return recorder;
}

AnalyticsService& Analytics::Get() { return current ? *current : Recorder(); }

void Analytics::Set(AnalyticsService* service) { current = service; }

}  // namespace gb
