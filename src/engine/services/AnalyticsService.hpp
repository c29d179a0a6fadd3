#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace gb {

/// The JSON value type the engine uses everywhere (the same alias as in the reflection layer).
using Json = nlohmann::json;

/// How far the player got with a progression (a level).
enum class ProgressionStatus { Start, Complete, Fail };

/// The name written for a progression status ("Start", "Complete", "Fail").
const char* ProgressionStatusName(ProgressionStatus status);

/// Where the game's analytics events go. Calls give nothing back; a service that cannot deliver
/// keeps or drops events on its own.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// A progression event: `status` of the progression named `progression` (" Level 3").
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    /// A named event with parameters: a JSON object of text keys to integers, floats or texts.
    virtual void LogEvent(const std::string& name, const Json& params) = 0;
    /// Sends the events buffered so far.
    virtual void Flush() = 0;
};

}  // namespace gb
