/*
 * Chooses the target of analytics calls anew at each Get: a stub that drops them while the gate
 * answers false, else the set service, else the recorder.
 */
#include "engine/services/Analytics.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

AnalyticsService* current = nullptr;
std::function<bool()> gate;

/// Where calls go while the gate is shut.
class DroppingAnalytics final : public AnalyticsService {
public:
    void AddProgressionEvent(ProgressionStatus, const std::string&) override {}
    void LogEvent(const std::string&, const Json&) override {}
    void Flush() override {}
};

}  // namespace

GB_STATIC_RESET([] {
    current = nullptr;
    gate = nullptr;
    Analytics::Recorder().calls.clear();
});

RecordingAnalytics& Analytics::Recorder() {
    static RecordingAnalytics recorder;
    return recorder;
}

AnalyticsService& Analytics::Get() {
    // The gate is asked before the service is looked at, so a shut gate keeps calls out of the
    // recorder too.
    if (gate && !gate()) {
        static DroppingAnalytics dropping;
        return dropping;
    }
    return current ? *current : Recorder();
}

void Analytics::SetGate(std::function<bool()> g) { gate = std::move(g); }

void Analytics::Set(AnalyticsService* service) { current = service; }

}  // namespace gb
