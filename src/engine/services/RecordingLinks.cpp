/*
 * Records each request and answers true, so callers follow their success path.
 */
#include "engine/services/RecordingLinks.hpp"

namespace gb {

bool RecordingLinks::OpenUrl(const std::string& url) {
    calls.push_back({Call::Kind::Url, url});
    return true;
}

bool RecordingLinks::OpenStorePage(const std::string& appId) {
    calls.push_back({Call::Kind::StorePage, appId});
    return true;
}

}  // namespace gb
