#pragma once

#include <vector>

#include "engine/services/LinksService.hpp"

namespace gb {

/// The test double: keeps every call, in order, and opens nothing.
class RecordingLinks final : public LinksService {
public:
    /// One call made to the service.
    struct Call {
        enum class Kind { Url, StorePage };
        Kind kind = Kind::Url;
        std::string argument;  ///< the url, or the app id

        bool operator==(const Call&) const = default;
    };

    bool OpenUrl(const std::string& url) override;
    bool OpenStorePage(const std::string& appId) override;

    std::vector<Call> calls;
};

}  // namespace gb
