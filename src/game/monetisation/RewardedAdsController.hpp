#pragma once

#include "engine/core/Engine.hpp"
#include "engine/services/AdService.hpp"

namespace gb {

/// Asks the ad services for rewarded videos. One controller is registered for the whole run: the
/// first one created keeps its object across scene loads, and later copies remove their own object.
class RewardedAdsController final : public Behaviour {
public:
    /// The registered controller.
    static Ref<RewardedAdsController> Instance;
    /// The reward code of the video shown last, kept while it plays.
    static int askedType;

    void Awake() override;
    void OnDestroy() override;

    /// Asks for a rewarded video for the reward code in Data_GP::AdType: the first ad network if
    /// its video is loaded, else the engine's service, else the third network. When none has a
    /// video the player is told "No video available right now", and nothing is granted.
    void ShowRewardedAd();
    /// Shows the first network's video without the fallback order.
    void ShowRewarded();
    /// The engine service's result: only Finished grants.
    static void HandleShowResult(AdResult result);
    /// Logs how the engine service's video ended; answers whether it ran to the end.
    static bool LogShowResult(AdResult result);

    /// The notice shown when no service has a video.
    static constexpr const char* kNoVideoText = "No video available right now";
};

}  // namespace gb
