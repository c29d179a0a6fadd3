#include "game/monetisation/VideoOfferPanel.hpp"

#include "engine/core/Reflection.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "game/monetisation/RewardedAdsController.hpp"

namespace gb {

// Each code is set before the video is asked for: a service that reports the end at once would
// otherwise grant the reward of the code set before.
void VideoOfferPanel::Ask(int code) {
    Data_GP::AdType = code;
    if (RewardedAdsController* ads = RewardedAdsController::Instance.Get()) ads->ShowRewardedAd();
}

void VideoOfferPanel::RewardedAd(int value) {
    rewardType = value;
    Ask(value);
}

void VideoOfferPanel::RewardedAd() { Ask(0); }

void VideoOfferPanel::WatchVideoToUnlockVehicle() { Ask(10); }

void VideoOfferPanel::ShowRewardedAd() {
    if (RewardedAdsController* ads = RewardedAdsController::Instance.Get()) ads->ShowRewardedAd();
}

void VideoOfferPanel::Back() { GetGameObject().SetActive(false); }

GB_REGISTER(VideoOfferPanel)
    .Field(GB_MEMBER(rewardType))
    .Method("RewardedAd", [](auto) { return static_cast<void (VideoOfferPanel::*)(int)>(&VideoOfferPanel::RewardedAd); })
    .Method("RewardedAdNoReward", [](auto) { return static_cast<void (VideoOfferPanel::*)()>(&VideoOfferPanel::RewardedAd); })
    .Method(GB_MEMBER(WatchVideoToUnlockVehicle))
    .Method(GB_MEMBER(ShowRewardedAd))
    .Method(GB_MEMBER(Back));

}  // namespace gb
