/*
 * Gives each ad path its own parameterless method, so that one kind of ad can be tried without the
 * fallback order of RewardedAdsController. The methods keep no state between presses: readiness is
 * asked of the service or its glue on each call, and a press with nothing to show passes silently.
 */
#include "game/monetisation/Test_AdsCaller.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/services/Ads.hpp"
#include "game/monetisation/MobileAdsNet_GP.hpp"
#include "game/monetisation/Native_AdsController.hpp"
#include "game/monetisation/PartnerAdsNet_GP.hpp"
#include "game/monetisation/RewardedAdsController.hpp"

namespace gb {

void Test_AdsCaller::NativeAdsCall() {
    // Without a controller behind the reference the press does nothing.
    if (Native_AdsController* native = native_AdsController.Get()) native->RequestNativeAd();
}

void Test_AdsCaller::BannerRequest() { MobileAdsNet_GP::RequestBanner(); }

// The local third network keeps its ads ready, so the preload after a show has nothing to do.
void Test_AdsCaller::ShowPartnerAdsInterstitial() {
    AdService& partner = Ads::Get(AdNetwork::PartnerAds);
    if (partner.IsReady(AdFormat::Interstitial)) partner.Show(AdFormat::Interstitial, [](AdResult) {});
}

void Test_AdsCaller::ShowPartnerAdsRewarded() {
    if (Ads::Get(AdNetwork::PartnerAds).IsReady(AdFormat::Rewarded)) PartnerAdsNet_GP::ShowRewardedInterstitial();
    // Runs even when nothing was shown. A finished video also asks for a load through its approval
    // event, so one press can add two to rewardedLoads.
    PartnerAdsNet_GP::LoadRewardedInterstitial();
}

void Test_AdsCaller::MobileAdsInterstitial() {
    // IsInterstitialReady itself requests an interstitial when none is loaded, so a press that
    // shows nothing still prepares a later one.
    if (MobileAdsNet_GP::IsInterstitialReady()) MobileAdsNet_GP::ShowInterstitial();
}

void Test_AdsCaller::MobileAdsRewardedVideo() { MobileAdsNet_GP::ShowRewardedMobileAds(); }

void Test_AdsCaller::ShowEngineAds() {
    AdService& engineAds = Ads::Get(AdNetwork::EngineAds);
    if (engineAds.IsReady(AdFormat::Interstitial)) engineAds.Show(AdFormat::Interstitial, [](AdResult) {});
}

void Test_AdsCaller::ShowEngineAdsRewarded() {
    AdService& engineAds = Ads::Get(AdNetwork::EngineAds);
    if (engineAds.IsReady(AdFormat::Rewarded)) {
        // The answer of LogShowResult is dropped on purpose; HandleShowResult would pass a
        // finished video on to Data_GP::RewardedAdWatched.
        engineAds.Show(AdFormat::Rewarded, [](AdResult result) { RewardedAdsController::LogShowResult(result); });
    }
}

void Test_AdsCaller::Toggle() {
    if (GameObject* p = panel.Get()) p->SetActive(!p->IsActiveSelf());
}

GB_REGISTER(Test_AdsCaller)
    .Field(GB_MEMBER(native_AdsController))
    .Field(GB_MEMBER(panel))
    .Method(GB_MEMBER(NativeAdsCall))
    .Method(GB_MEMBER(BannerRequest))
    .Method(GB_MEMBER(ShowPartnerAdsInterstitial))
    .Method(GB_MEMBER(ShowPartnerAdsRewarded))
    .Method(GB_MEMBER(MobileAdsInterstitial))
    .Method(GB_MEMBER(MobileAdsRewardedVideo))
    .Method(GB_MEMBER(ShowEngineAds))
    .Method(GB_MEMBER(ShowEngineAdsRewarded))
    .Method(GB_MEMBER(Toggle));

}  // namespace gb
