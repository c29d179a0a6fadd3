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
    /// One event text of the network, ignored while the device is offline: an approved reward
    /// ("REWARDAPPROVEDINFO|amount|currency") grants the reward of Data_GP::AdType at full volume
    /// and loads the next video; a shown ad mutes the game until it is hidden, which puts the
    /// player's volume back; a failed load is retried, at most 100 times until the menu scene is
    /// active again.
    static void onPartnerAdsEventReceived(const std::string& ev);
    /// Asks the network for its next rewarded interstitial.
    static void LoadRewardedInterstitial();

    /// Rewarded loads retried after a failure since the menu was last active.
    static int count;
    /// Build index of the menu scene.
    static int MenuSceneName;
    /// Rewarded interstitials asked for in this run (the local network always has the next).
    static int rewardedLoads;
    /// The network's SDK key, copied in at start-up by AdsIds_GP.
    static std::string sdkKey;
};

}  // namespace gb
