/*
 * Shows the first network's interstitials and rewarded videos through the ad service, and builds
 * the banner strip out of ordinary UI objects with a house line on it. AdsIds_GP must fill the
 * static settings before it calls Start, which turns them into adPosition and adSize;
 * RequestBanner reads those two, not the settings. No pointer to the strip is kept: hiding and
 * destroying find it by kBannerName.
 */
#include "game/monetisation/MobileAdsNet_GP.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/Ads.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "engine/ui/Text.hpp"
#include "game/monetisation/AdsIds_GP.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "game/monetisation/HouseMessages.hpp"

namespace gb {

std::string MobileAdsNet_GP::appId;
std::string MobileAdsNet_GP::bannerID;
std::string MobileAdsNet_GP::interstitialID;
std::string MobileAdsNet_GP::rewardedAdID;
BannerPosition MobileAdsNet_GP::bannerPosition = BannerPosition::Bottom;
BannerSize MobileAdsNet_GP::bannerSize = BannerSize::Banner;
Vec2 MobileAdsNet_GP::adSize{320.0f, 50.0f};
BannerPosition MobileAdsNet_GP::adPosition = BannerPosition::Bottom;

namespace {

int bannersShown = 0;  // picks the next house line

// Set by the first Start. Until a reset, later changes to bannerPosition or bannerSize do not
// reach the strip.
bool started = false;

/// Anchor and pivot of each position, 0..1 of the screen.
Vec2 AnchorOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top: return {0.5f, 1.0f};
        case BannerPosition::TopLeft: return {0.0f, 1.0f};
        case BannerPosition::TopRight: return {1.0f, 1.0f};
        case BannerPosition::BottomLeft: return {0.0f, 0.0f};
        case BannerPosition::BottomRight: return {1.0f, 0.0f};
        case BannerPosition::Center: return {0.5f, 0.5f};
        // Leaves the switch for the return below, so a value outside the enum also lands at the
        // bottom centre.
        case BannerPosition::Bottom: break;
    }
    return {0.5f, 0.0f};
}

}  // namespace

GB_STATIC_RESET([] {
    MobileAdsNet_GP::appId.clear();
    MobileAdsNet_GP::bannerID.clear();
    MobileAdsNet_GP::interstitialID.clear();
    MobileAdsNet_GP::rewardedAdID.clear();
    MobileAdsNet_GP::bannerPosition = MobileAdsNet_GP::adPosition = BannerPosition::Bottom;
    MobileAdsNet_GP::bannerSize = BannerSize::Banner;
    MobileAdsNet_GP::adSize = {320.0f, 50.0f};
    started = false;
    bannersShown = 0;
});

Vec2 MobileAdsNet_GP::BannerSizeFor(BannerSize size) {
    switch (size) {
        case BannerSize::Banner: return {320.0f, 50.0f};
        case BannerSize::SmartBanner: return {Canvas::kReferenceWidth, 50.0f};
        case BannerSize::MediumRectangle: return {300.0f, 250.0f};
        case BannerSize::IABBanner: return {468.0f, 60.0f};
        case BannerSize::Leaderboard: return {728.0f, 90.0f};
        case BannerSize::Adaptive: break;
    }
    // A safe area of zero or less counts as unknown, and the full screen width is used instead.
    const int safe = Screen::SafeAreaWidth();
    const float w = static_cast<float>(safe > 0 ? safe : Screen::Width());
    // Pixels become points here. 1080 pixels at scale 3 are 360 points, whose eighth, 45, is
    // raised to 50; 2400 pixels are 800 points, whose eighth, 100, is cut to 90.
    const int points = static_cast<int>(w / Screen::DeviceScale());
    Debug::Log("requesting width: " + std::to_string(points));
    // An anchored adaptive banner is about an eighth of its width high, within 50..90 points.
    return {static_cast<float>(points), std::clamp(static_cast<float>(points) / 8.0f, 50.0f, 90.0f)};
}

void MobileAdsNet_GP::Start() {
    if (started) return;
    started = true;
    adPosition = bannerPosition;
    adSize = BannerSizeFor(bannerSize);
    if (AdsIds_GP::AdsStatus) RequestInterstitial();
    CreateAndLoadRewardedAd();
}

void MobileAdsNet_GP::ShowRewardedMobileAds() {
    AdService& network = Ads::Get(AdNetwork::MobileAds);
    // The caller gets no callback on this path, so a request made too early simply grants nothing.
    if (!network.IsReady(AdFormat::Rewarded)) {
        CreateAndLoadRewardedAd();
        Debug::Log("Rewarded ad is not ready yet");
        return;
    }
    network.Show(AdFormat::Rewarded, [](AdResult result) {
        // Any result other than Finished grants nothing. The reward code is read now, when the
        // video has ended, so AdType must stay unchanged while it plays.
        if (result == AdResult::Finished) Data_GP::RewardedAdWatched();
        CreateAndLoadRewardedAd();  // the shown video is closed
    });
}

void MobileAdsNet_GP::CreateAndLoadRewardedAd() {}

bool MobileAdsNet_GP::IsInterstitialReady() {
    if (Ads::Get(AdNetwork::MobileAds).IsReady(AdFormat::Interstitial)) return true;
    RequestInterstitial();
    return false;
}

void MobileAdsNet_GP::ShowInterstitial() {
    // Readiness is not tested here; the placements ask IsInterstitialReady first.
    Ads::Get(AdNetwork::MobileAds).Show(AdFormat::Interstitial, [](AdResult) {
        Debug::Log("HandleInterstitialClosed event received");
    });
    RequestInterstitial();
}

void MobileAdsNet_GP::RequestInterstitial() {}

// The strip stands at its setting's place and size (points turned into reference pixels), no
// higher than the band below the hub's controls, is drawn under every other canvas and catches no
// pointer, so it never covers a control.
void MobileAdsNet_GP::RequestBanner() {
    if (!Engine::HasCurrent()) return;
    // An earlier strip goes first, so that repeated requests do not pile up strips under the same
    // name.
    DestroyBanner();
    Engine& engine = Engine::Current();
    GameObject& root = engine.CreateObject(kBannerName);
    root.AddComponent<Canvas>()->sortingOrder = std::numeric_limits<int>::min();
    GameObject& strip = engine.CreateObject("Strip", &root.GetTransform());
    auto* rect = strip.AddComponent<RectTransform>();
    // Points times the device scale are pixels, and the second factor turns pixels into canvas
    // units. 320 points at scale 3 are 960 pixels, which on a screen 1920 wide is half the
    // canvas's reference width.
    const float toReference = Screen::DeviceScale() * Canvas::kReferenceWidth / static_cast<float>(Screen::Width());
    const Vec2 size = adSize * toReference;
    // Scaled down as a whole to fit the free band along the screen's edge.
    const float fit = std::min({1.0f, kMaxStripHeight / size.y, Canvas::kReferenceWidth / size.x});
    // With the same point as anchor and pivot, a zero offset puts the strip flush with its edge or
    // corner: {1, 1} pins its top right corner to the screen's.
    rect->anchorMin = rect->anchorMax = rect->pivot = AnchorOf(adPosition);
    rect->anchoredPosition = {0.0f, 0.0f};
    // One factor for both sides keeps the proportions, and its limit of 1 stops a small strip from
    // being enlarged. A strip twice kMaxStripHeight high is halved in both directions, unless its
    // width demands an even smaller factor.
    rect->sizeDelta = size * fit;
    auto* back = strip.AddComponent<Image>();
    back->color = {0.07f, 0.09f, 0.13f, 0.75f};
    back->raycastTarget = false;
    GameObject& line = engine.CreateObject("Text", &strip.GetTransform());
    auto* lineRect = line.AddComponent<RectTransform>();
    // Anchors on opposite corners with a zero size difference make the text fill the strip,
    // whatever size it was given.
    lineRect->anchorMin = {0.0f, 0.0f};
    lineRect->anchorMax = {1.0f, 1.0f};
    lineRect->sizeDelta = {0.0f, 0.0f};
    auto* text = line.AddComponent<Text>();
    // A house line that fits where the strip stands, a different one at each request.
    const std::vector<std::string> lines = HouseMessages::BannerLinesHere();
    // With three lines, successive requests take 0, 1, 2 and then 0 again. The counter runs on
    // across scenes, and the remainder keeps it inside a list whose length depends on the scene.
    text->SetText(lines[static_cast<size_t>(bannersShown++) % lines.size()]);
    text->fontSize = 14;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1.0f, 0.85f, 0.4f, 1.0f};
    text->raycastTarget = false;
    Debug::Log("HandleAdLoaded event received.");
}

void MobileAdsNet_GP::HideBanner() {
    if (!Engine::HasCurrent()) return;
    // The strip is switched off but stays in the scene, unlike in DestroyBanner.
    if (GameObject* banner = Engine::Current().Find(kBannerName)) banner->SetActive(false);
}

void MobileAdsNet_GP::DestroyBanner() {
    if (!Engine::HasCurrent()) return;
    // With no strip in the scene, Find gives null and the call does nothing, which is why
    // RequestBanner can call this on its first run.
    if (GameObject* banner = Engine::Current().Find(kBannerName)) Engine::Current().Destroy(*banner);
}

}  // namespace gb
