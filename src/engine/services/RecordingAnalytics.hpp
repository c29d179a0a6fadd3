#pragma once

#include <vector>

#include "engine/services/AnalyticsService.hpp"

namespace gb {

/// The test double: keeps every call, in order.
class RecordingAnalytics final : public AnalyticsService {
public:
    /// One call made to the service.
    struct Call {
        enum class Kind { Progression, Event, Flush };
        Kind kind = Kind::Flush;
        ProgressionStatus status = ProgressionStatus::Start;  ///< Progression only
        std::string name;                                     ///< progression or event name
        Json params;                                          ///< Event only

        bool operator==(const Call&) const = default;
    };

    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void LogEvent(const std::string& name, const Json& params) override;
    void Flush() override;

    /// The named events (not progressions or flushes) called `name`, in order.
    std::vector<Call> EventsNamed(const std::string& name) const;

    std::vector<Call> calls;
};

}  // namespace gb
