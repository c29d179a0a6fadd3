#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Shows rewarded videos. On this build no video is shown yet: ShowRewardedAd returns at once
/// and grants nothing, so the screens that ask for a video simply stay as they are.
class RewardedAdsController final : public Behaviour {
public:
    /// The registered controller; the first one created keeps the role.
    static Ref<RewardedAdsController> Instance;

    void Awake() override;

    /// Asks for a rewarded video for the reward code in Data_GP::AdType. Calls nothing yet.
    void ShowRewardedAd();
};

}  // namespace gb
