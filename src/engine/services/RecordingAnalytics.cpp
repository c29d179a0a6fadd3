/*
 * Appends a record to `calls` for each service call, with the fields that do not apply left at
 * neutral values.
 */
#include "engine/services/RecordingAnalytics.hpp"

namespace gb {

void RecordingAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    calls.push_back({Call::Kind::Progression, status, progression, Json()});
}

void RecordingAnalytics::LogEvent(const std::string& name, const Json& params) {
    // The status is a filler, but it takes part in Call's equality.
    calls.push_back({Call::Kind::Event, ProgressionStatus::Start, name, params});
}

// A default Call already has the kind Flush.
void RecordingAnalytics::Flush() { calls.push_back({}); }

std::vector<RecordingAnalytics::Call> RecordingAnalytics::EventsNamed(const std::string& name) const {
    std::vector<Call> found;
    for (const Call& c : calls) {
        if (c.kind == Call::Kind::Event && c.name == name) found.push_back(c);
    }
    return found;
}

}  // namespace gb
