/*
 * Picks the service that plays a rewarded video: the first network, then the engine's service,
 * then the partner network, and a notice when none is ready. The reward code travels in
 * Data_GP::AdType, which the asking screen sets beforehand and which is read again when the video
 * finishes, so it must not change in between.
 */
#include "game/monetisation/RewardedAdsController.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/Ads.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/LocalAdPanel.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "game/monetisation/MobileAdsNet_GP.hpp"
#include "game/monetisation/PartnerAdsNet_GP.hpp"
#include "game/monetisation/VideoNotice.hpp"

namespace gb {

Ref<RewardedAdsController> RewardedAdsController::Instance;
int RewardedAdsController::askedType = 0;
GB_STATIC_RESET([] {
    RewardedAdsController::Instance = nullptr;
    RewardedAdsController::askedType = 0;
});

void RewardedAdsController::Awake() {
    if (Instance && Instance.Get() != this) {
        Engine::Current().Destroy(GetGameObject());
        return;
    }
    Instance = this;
    Engine::Current().DontDestroyOnLoad(GetGameObject());
}

void RewardedAdsController::OnDestroy() {
    // A later copy destroyed by Awake also ends here; the comparison keeps it from clearing the
    // kept controller's registration.
    if (Instance.Get() == this) Instance = nullptr;
}

void RewardedAdsController::ShowRewardedAd() {
    // While a video plays its reward is on its way: a second ask (a button pressed again through
    // the panel, a shortcut) would open another video and pay twice, or make the first one pay
    // the second's reward. The first stands.
    if (Engine::Current().FindObjectOfType<LocalAdPanel>()) {
        // The refused ask has already overwritten AdType. With a video for code 2 playing and a
        // screen asking for 7, this puts 2 back, so the finished video pays 2.
        Data_GP::AdType = askedType;
        return;
    }
    askedType = Data_GP::AdType;
    Analytics::Get().LogEvent("RewardedVideoAsked", Json{{"AdType", Data_GP::AdType}});
    if (Ads::Get(AdNetwork::MobileAds).IsReady(AdFormat::Rewarded)) {
        MobileAdsNet_GP::ShowRewardedMobileAds();
        return;
    }
    if (AdService& engineAds = Ads::Get(AdNetwork::EngineAds); engineAds.IsReady(AdFormat::Rewarded)) {
        // Here the result comes back to HandleShowResult; the two networks grant through their own
        // glue instead.
        engineAds.Show(AdFormat::Rewarded, HandleShowResult);
        return;
    }
    if (Ads::Get(AdNetwork::PartnerAds).IsReady(AdFormat::Rewarded)) {
        PartnerAdsNet_GP::ShowRewardedInterstitial();
        return;
    }
    VideoNotice::Show(kNoVideoText);
}

void RewardedAdsController::ShowRewarded() { MobileAdsNet_GP::ShowRewardedMobileAds(); }

bool RewardedAdsController::LogShowResult(AdResult result) {
    switch (result) {
        case AdResult::Failed: Debug::Write(LogLevel::Error, "The ad failed to be shown."); return false;
        case AdResult::Skipped: Debug::Log("The ad was skipped before reaching the end."); return false;
        case AdResult::Finished: Debug::Log("The ad was successfully shown."); return true;
    }
    return false;
}

// Only a finished video pays; a skipped or failed one is just logged.
void RewardedAdsController::HandleShowResult(AdResult result) {
    if (LogShowResult(result)) Data_GP::RewardedAdWatched();
}

GB_REGISTER(RewardedAdsController).Method(GB_MEMBER(ShowRewardedAd)).Method(GB_MEMBER(ShowRewarded));

}  // namespace gb
