/*
 * Maps a progression status to a string literal, which callers must not free.
 */
#include "engine/services/AnalyticsService.hpp"

namespace gb {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value cast from outside the three enumerators.
    return "Unknown";
}

}  // namespace gb
