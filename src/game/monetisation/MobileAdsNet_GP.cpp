#include "game/monetisation/MobileAdsNet_GP.hpp"

#include <limits>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/Ads.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/monetisation/Data_GP.hpp"

namespace gb {

std::string MobileAdsNet_GP::appId;
std::string MobileAdsNet_GP::bannerID;
std::string MobileAdsNet_GP::interstitialID;
std::string MobileAdsNet_GP::rewardedAdID;
GB_STATIC_RESET([] {
    MobileAdsNet_GP::appId.clear();
    MobileAdsNet_GP::bannerID.clear();
    MobileAdsNet_GP::interstitialID.clear();
    MobileAdsNet_GP::rewardedAdID.clear();
});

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

bool MobileAdsNet_GP::IsInterstitialReady() {
    if (Ads::Get(AdNetwork::MobileAds).IsReady(AdFormat::Interstitial)) return true;
    RequestInterstitial();
    return false;
}

void MobileAdsNet_GP::ShowInterstitial() {
    Ads::Get(AdNetwork::MobileAds).Show(AdFormat::Interstitial, [](AdResult) {
        Debug::Log("HandleInterstitialClosed event received");
    });
    RequestInterstitial();
}

void MobileAdsNet_GP::RequestInterstitial() {}

void MobileAdsNet_GP::RequestBanner() {
    if (!Engine::HasCurrent()) return;
    DestroyBanner();
    Engine& engine = Engine::Current();
    GameObject& root = engine.CreateObject(kBannerName);
    root.AddComponent<Canvas>()->sortingOrder = std::numeric_limits<int>::min();
    GameObject& strip = engine.CreateObject("Strip", &root.GetTransform());
    auto* rect = strip.AddComponent<RectTransform>();
    rect->anchorMin = {0.25f, 0.0f};
    rect->anchorMax = {0.75f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {0.0f, 40.0f};
    auto* back = strip.AddComponent<Image>();
    back->color = {0.07f, 0.09f, 0.13f, 0.75f};
    back->raycastTarget = false;
    GameObject& line = engine.CreateObject("Text", &strip.GetTransform());
    auto* lineRect = line.AddComponent<RectTransform>();
    lineRect->anchorMin = {0.0f, 0.0f};
    lineRect->anchorMax = {1.0f, 1.0f};
    lineRect->sizeDelta = {0.0f, 0.0f};
    auto* text = line.AddComponent<Text>();
    text->SetText("Groundbreak free mode: every machine, no clock");
    text->fontSize = 18;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1.0f, 0.85f, 0.4f, 1.0f};
    text->raycastTarget = false;
    Debug::Log("HandleAdLoaded event received.");
}

void MobileAdsNet_GP::HideBanner() {
    if (!Engine::HasCurrent()) return;
    if (GameObject* banner = Engine::Current().Find(kBannerName)) banner->SetActive(false);
}

void MobileAdsNet_GP::DestroyBanner() {
    if (!Engine::HasCurrent()) return;
    if (GameObject* banner = Engine::Current().Find(kBannerName)) Engine::Current().Destroy(*banner);
}

}  // namespace gb
