#pragma once

#include <string>

namespace gb {

/// Glue of the third ad network: its rewarded interstitial and its interstitial. The network
/// reports through event texts; `onPartnerAdsEventReceived` turns them into rewards and reloads.
class PartnerAdsNet_GP final {
public:
    PartnerAdsNet_GP() = delete;

    /// Shows the rewarded interstitial; a finished one arrives as a "REWARDAPPROVEDINFO|amount|
    /// currency" event and grants the reward of Data_GP::AdType.
    static void ShowRewardedInterstitial();
    /// One event text of the network.
    static void onPartnerAdsEventReceived(const std::string& ev);

    /// Rewarded loads retried after a failure since the menu was last active.
    static int count;
    /// Build index of the menu scene.
    static int MenuSceneName;
    /// The network's SDK key, copied in at start-up by AdsIds_GP.
    static std::string sdkKey;
};

}  // namespace gb
