#pragma once

#include <string>

#include "engine/core/Engine.hpp"
#include "game/monetisation/MobileAdsNet_GP.hpp"

namespace gb {

/// Start-up ad settings: reads the ad priorities and switches from the remote settings and hands
/// the banner settings and identifiers set on its scene object to the ad glue, then starts the
/// first network's glue (once per run). Runs in Awake.
class AdsIds_GP final : public Behaviour {
public:
    void Awake() override;

    /// Reads the remote values: the keys "AdPriority0".."AdPriority4", "CB_promotion",
    /// "BannerView" and "Ads_Status" when the device is online (remote key "InternetReachable",
    /// default true), otherwise the offline defaults (priorities 0..4, every switch off).
    static void ReadRemoteValues();

    // Ad service number to try first .. fifth (0 and 1 the first network, 2 the engine's service).
    static int AdPriority0, AdPriority1, AdPriority2, AdPriority3, AdPriority4;
    static bool CB_Promotion;  ///< kept; nothing depends on it
    static bool bannerView;    ///< kept; nothing depends on it
    static bool AdsStatus;     ///< false: no interstitial is asked for at start
    static int adsCount;       ///< placements passed in this run

    // Banner settings and identifiers: settings of the scene object.
    BannerPosition bannerPosition = BannerPosition::Bottom;
    BannerSize bannerSize = BannerSize::Banner;
    std::string adAppId;
    std::string mobileAdsBanner;
    std::string mobileAdsInterstitial;
    std::string mobileAdsRewarded;
    std::string mobileAdsNative;
    std::string partnerAdsSdkKey;
    std::string engineAdsId;
};

/// Whether the device reports internet reachability (a remote setting on this build).
bool InternetReachable();

}  // namespace gb
