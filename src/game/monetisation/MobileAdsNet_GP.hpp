#pragma once

namespace gb {

/// Glue of the first ad network: its rewarded video, its interstitial and its banner, all shown
/// through the network's ad service.
class MobileAdsNet_GP final {
public:
    MobileAdsNet_GP() = delete;

    /// Shows the network's rewarded video when one is loaded (a finished video grants the reward
    /// of Data_GP::AdType); otherwise asks for a new one and logs "Rewarded ad is not ready yet".
    static void ShowRewardedMobileAds();
    /// Asks the network for a new rewarded video. The local service has its video at once.
    static void CreateAndLoadRewardedAd();

    /// Asks for the banner of the current screen.
    static void RequestBanner();
    /// Removes the banner of the current screen.
    static void DestroyBanner();
};

}  // namespace gb
