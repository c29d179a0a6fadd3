#include "game/monetisation/MobileAdsNet_GP.hpp"

#include "engine/core/Debug.hpp"
#include "engine/services/Ads.hpp"
#include "game/monetisation/Data_GP.hpp"

namespace gb {

void MobileAdsNet_GP::ShowRewardedMobileAds() {
    AdService& network = Ads::Get(AdNetwork::MobileAds);
    if (!network.IsReady(AdFormat::Rewarded)) {
        CreateAndLoadRewardedAd();
        Debug::Log("Rewarded ad is not ready yet");
        return;
    }
    network.Show(AdFormat::Rewarded, [](AdResult result) {
        if (result == AdResult::Finished) Data_GP::RewardedAdWatched();
        CreateAndLoadRewardedAd();  // the shown video is closed
    });
}

void MobileAdsNet_GP::CreateAndLoadRewardedAd() {}

void MobileAdsNet_GP::RequestBanner() {}

void MobileAdsNet_GP::DestroyBanner() {}

}  // namespace gb
