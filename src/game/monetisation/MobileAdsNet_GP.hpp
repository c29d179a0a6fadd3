#pragma once

#include <string>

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

    /// True when the network's interstitial is loaded; otherwise asks for a new one.
    static bool IsInterstitialReady();
    /// Shows the loaded interstitial and asks for the next one at once.
    static void ShowInterstitial();
    static void RequestInterstitial();

    /// Shows the banner strip of the current screen: a strip along the bottom that is drawn under
    /// every other canvas and catches no pointer, so it never covers a control.
    static void RequestBanner();
    static void HideBanner();
    /// Removes the banner strip.
    static void DestroyBanner();

    static constexpr const char* kBannerName = "BannerStrip";

    // Identifiers, copied in at start-up by AdsIds_GP from its settings.
    static std::string appId;
    static std::string bannerID;
    static std::string interstitialID;
    static std::string rewardedAdID;
};

}  // namespace gb
