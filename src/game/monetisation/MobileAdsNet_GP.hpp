#pragma once

#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

/// Where the banner strip stands on the screen.
enum class BannerPosition { Bottom = 0, Top = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
GB_ENUM(BannerPosition, {"Bottom", BannerPosition::Bottom}, {"Top", BannerPosition::Top},
        {"TopLeft", BannerPosition::TopLeft}, {"TopRight", BannerPosition::TopRight},
        {"BottomLeft", BannerPosition::BottomLeft}, {"BottomRight", BannerPosition::BottomRight},
        {"Center", BannerPosition::Center});

/// The banner's size class; Adaptive spans the safe area's width.
enum class BannerSize { Banner = 0, SmartBanner = 1, MediumRectangle = 2, IABBanner = 3, Leaderboard = 4, Adaptive = 5 };
GB_ENUM(BannerSize, {"Banner", BannerSize::Banner}, {"SmartBanner", BannerSize::SmartBanner},
        {"MediumRectangle", BannerSize::MediumRectangle}, {"IABBanner", BannerSize::IABBanner},
        {"Leaderboard", BannerSize::Leaderboard}, {"Adaptive", BannerSize::Adaptive});

/// Glue of the first ad network: its rewarded video, its interstitial and its banner, all shown
/// through the network's ad service.
class MobileAdsNet_GP final {
public:
    MobileAdsNet_GP() = delete;

    /// The network's start, once per run after AdsIds_GP has copied the settings in: derives the
    /// banner's size and place, asks for an interstitial when AdsIds_GP::AdsStatus is on, and
    /// for a rewarded video.
    static void Start();
    /// The banner's size in points for `size`; Adaptive: the safe-area width (else the screen
    /// width) divided by the device scale, whole points, logged as "requesting width: N".
    static Vec2 BannerSizeFor(BannerSize size);

    /// Shows the network's rewarded video when one is loaded (a finished video grants the reward
    /// of Data_GP::AdType); otherwise asks for a new one and logs "Rewarded ad is not ready yet".
    static void ShowRewardedMobileAds();
    /// Asks the network for a new rewarded video. The local service has its video at once.
    static void CreateAndLoadRewardedAd();

    /// True when the network's interstitial is loaded; otherwise asks for a new one.
    static bool IsInterstitialReady();
    /// Shows the loaded interstitial and asks for the next one at once.
    static void ShowInterstitial();
    static void RequestInterstitial();

    /// Shows the banner strip of the current screen: a strip along the bottom that is drawn under
    /// every other canvas and catches no pointer, so it never covers a control.
    static void RequestBanner();
    static void HideBanner();
    /// Removes the banner strip.
    static void DestroyBanner();

    static constexpr const char* kBannerName = "BannerStrip";
    /// Reference pixels: the hub's controls along the bottom begin 40 px above the edge.
    static constexpr float kMaxStripHeight = 40.0f;

    // Identifiers, copied in at start-up by AdsIds_GP from its settings.
    static std::string appId;
    static std::string bannerID;
    static std::string interstitialID;
    static std::string rewardedAdID;
    // Banner settings, copied in by AdsIds_GP, and what Start derives from them.
    static BannerPosition bannerPosition;
    static BannerSize bannerSize;
    static Vec2 adSize;  ///< points
    static BannerPosition adPosition;
};

}  // namespace gb
