#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The script of an offer panel with rewarded-video buttons.
class VideoOfferPanel final : public Behaviour {
public:
    /// Sets the reward code `value` and asks for a video.
    void RewardedAd(int value);
    /// Asks for a video that grants nothing (code 0). Registered as "RewardedAdNoReward", since a
    /// binding names one method per name.
    void RewardedAd();
    /// Asks for a video that unlocks the level's pro machine (code 10).
    void WatchVideoToUnlockVehicle();
    /// Asks for a video for the code already set.
    void ShowRewardedAd();
    /// Hides the panel's own object.
    void Back();

    int rewardType = 0;  ///< the last code set by RewardedAd(value)

private:
    static void Ask(int code);
};

}  // namespace gb
