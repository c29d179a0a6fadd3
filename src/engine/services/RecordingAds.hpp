#pragma once

#include <string>
#include <vector>

#include "engine/services/AdService.hpp"

namespace gb {

/// The test double: answers "ready" as told, keeps every call in order and holds the end of the
/// ad being shown until the test calls `End`.
class RecordingAds final : public AdService {
public:
    bool IsReady(AdFormat format) override;
    void Show(AdFormat format, std::function<void(AdResult)> done) override;

    /// Ends the ad being shown with `result`; does nothing when none is.
    void End(AdResult result);

    /// The calls made so far, as "ready rewarded", "show interstitial" and so on.
    std::vector<std::string> calls;
    bool rewardedReady = false;
    bool interstitialReady = false;

private:
    std::function<void(AdResult)> pending;
};

}  // namespace gb
