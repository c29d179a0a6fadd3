#include "game/monetisation/RewardedAdsController.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

Ref<RewardedAdsController> RewardedAdsController::Instance;
GB_STATIC_RESET([] { RewardedAdsController::Instance = nullptr; });

void RewardedAdsController::Awake() {
    if (!Instance) Instance = this;
}

void RewardedAdsController::ShowRewardedAd() {}

GB_REGISTER(RewardedAdsController).Method(GB_MEMBER(ShowRewardedAd));

}  // namespace gb
