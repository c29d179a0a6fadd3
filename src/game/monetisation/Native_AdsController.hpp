#pragma once

#include <optional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

class Text;

/// The native ad panel: asks the first network for a native ad and fills its labels from it on
/// the next frame after it arrives.
class Native_AdsController final : public Behaviour {
public:
    enum class AdStatus { FirstCall = 0, Loaded = 1, Progress = 2, Failed = 3 };

    /// The content of one native ad.
    struct NativeAd {
        std::string headline, body, callToAction;
    };

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Drops the current ad and asks for a new one; the local network answers at once, with a
    /// house promotion when it has an ad ready (remote setting "MobileAdsReady").
    void RequestNativeAd();

    static std::string nativeAdsID;  ///< the native ad unit identifier, copied in by AdsIds_GP

    Ref<GameObject> nativePanel;
    Ref<Text> headline;
    Ref<Text> mainBodyText;
    Ref<Text> text_btn;
    AdStatus adStatus = AdStatus::FirstCall;
    bool unifiedNativeAdLoaded = false;
    std::optional<NativeAd> nativeAd;     ///< the last ad loaded
    std::optional<NativeAd> newNativeAd;  ///< the ad on display

private:
    void RegisterCallToAction(GameObject& label);
    bool callToActionRegistered = false;
};

GB_ENUM(Native_AdsController::AdStatus, {"FirstCall", Native_AdsController::AdStatus::FirstCall},
        {"Loaded", Native_AdsController::AdStatus::Loaded}, {"Progress", Native_AdsController::AdStatus::Progress},
        {"Failed", Native_AdsController::AdStatus::Failed});

}  // namespace gb
