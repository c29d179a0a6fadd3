#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Native_AdsController;

/// The developer panel that calls each kind of ad directly, one button each. It is only put into
/// a run started with --debug, where F1 shows and hides it.
class Test_AdsCaller final : public Behaviour {
public:
    /// The native panel's controller: asks for a new native ad.
    void NativeAdsCall();
    /// The first network's banner strip.
    void BannerRequest();
    /// The third network's interstitial when one is preloaded; another is preloaded in any case.
    void ShowPartnerAdsInterstitial();
    /// The third network's rewarded interstitial when ready (grants the current reward code).
    void ShowPartnerAdsRewarded();
    /// The first network's interstitial when it is loaded.
    void MobileAdsInterstitial();
    /// The first network's rewarded video (grants the current reward code).
    void MobileAdsRewardedVideo();
    /// The engine service's interstitial when ready.
    void ShowEngineAds();
    /// The engine service's rewarded video when ready; its end is only logged and grants nothing.
    void ShowEngineAdsRewarded();
    /// Shows or hides `panel` (bound to F1).
    void Toggle();

    Ref<Native_AdsController> native_AdsController;
    Ref<GameObject> panel;  ///< the buttons

    /// The panel's template, put into a --debug run.
    static constexpr const char* kPrefab = "AdTestPanel";
};

}  // namespace gb
