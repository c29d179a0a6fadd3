#pragma once

#include <functional>

namespace gb {

/// The two kinds of full-screen ad a service can show.
enum class AdFormat { Rewarded, Interstitial };

/// How a shown ad ended: it could not be shown, the player closed it early, or it ran to the end.
enum class AdResult { Failed, Skipped, Finished };

/// One ad service: answers whether an ad of a kind is ready and shows it. `Show` reports the end
/// through `done` exactly once, possibly frames later; a service that has nothing to show reports
/// Failed.
class AdService {
public:
    virtual ~AdService() = default;
    virtual bool IsReady(AdFormat format) = 0;
    virtual void Show(AdFormat format, std::function<void(AdResult)> done) = 0;
};

/// The three ad services the game asks, in the order rewarded videos try them.
enum class AdNetwork { MobileAds, EngineAds, PartnerAds };
inline constexpr int kAdNetworkCount = 3;

}  // namespace gb
