#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/AnalyticsService.hpp"

namespace gb {

/// The desktop analytics service: events are buffered and, on each Flush, appended as JSON lines
/// to a log file (normally "analytics.jsonl" in the data folder), one line per event:
///   {"time":"2026-12-23T07:15:00.123Z","kind":"progression","name":" Level 3","status":"Start"}
///   {"time":"2026-12-23T07:15:00.123Z","kind":"event","name":"LevelComplete","params":{...}}
/// The time is the moment of the call, in UTC. Events still buffered are written when the
/// service is destroyed; events that could not be written stay buffered for the next Flush.
class LocalAnalytics final : public AnalyticsService {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    /// A service writing to `logPath`; its folder is created on the first Flush.
    explicit LocalAnalytics(std::string logPath, Clock clock = std::chrono::system_clock::now);
    ~LocalAnalytics() override;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void LogEvent(const std::string& name, const Json& params) override;
    void Flush() override;

    /// The log file.
    const std::string& Path() const { return path; }
    /// Number of events waiting for a Flush.
    size_t PendingCount() const { return pending.size(); }
    /// Why the last Flush failed ("" when it succeeded).
    const std::string& LastError() const { return lastError; }

    /// The log file name inside the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

private:
    void Add(Json line);

    std::string path;
    Clock clock;
    std::vector<std::string> pending;
    std::string lastError;
};

}  // namespace gb
