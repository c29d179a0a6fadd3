/*
 * Loads the ad priorities and switches into static fields, then copies the scene object's banner
 * settings and identifiers into the static fields of the ad classes. Awake depends on this order:
 * remote values first, identifiers next and MobileAdsNet_GP::Start last, because Start reads
 * AdsStatus and the banner settings while it runs. Being static, the values outlast the scene
 * object, and Adscaller_GP reads them directly.
 */
#include "game/monetisation/AdsIds_GP.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "game/monetisation/MobileAdsNet_GP.hpp"
#include "game/monetisation/Native_AdsController.hpp"
#include "game/monetisation/PartnerAdsNet_GP.hpp"

namespace gb {

int AdsIds_GP::AdPriority0 = 0;
int AdsIds_GP::AdPriority1 = 1;
int AdsIds_GP::AdPriority2 = 2;
int AdsIds_GP::AdPriority3 = 3;
int AdsIds_GP::AdPriority4 = 4;
bool AdsIds_GP::CB_Promotion = false;
bool AdsIds_GP::bannerView = false;
bool AdsIds_GP::AdsStatus = false;
int AdsIds_GP::adsCount = 0;

namespace {

void OfflineDefaults() {
    AdsIds_GP::AdPriority0 = 0;
    AdsIds_GP::AdPriority1 = 1;
    AdsIds_GP::AdPriority2 = 2;
    AdsIds_GP::AdPriority3 = 3;
    AdsIds_GP::AdPriority4 = 4;
    AdsIds_GP::CB_Promotion = false;
}

}  // namespace

// Repeats the initialisers above, so a reset gives the same state as program start. With adsCount
// back at 0, the next main menu placement counts as the first again.
GB_STATIC_RESET([] {
    OfflineDefaults();
    AdsIds_GP::bannerView = false;
    AdsIds_GP::AdsStatus = false;
    AdsIds_GP::adsCount = 0;
});

bool InternetReachable() { return RemoteSettings::GetBool("InternetReachable", true); }

void AdsIds_GP::ReadRemoteValues() {
    if (!InternetReachable()) {
        OfflineDefaults();
        return;
    }
    struct IntKey {
        const char* key;
        int* target;
        int fallback;
    };
    // The fallbacks equal the offline defaults, so a missing key keeps its usual place. If just
    // AdPriority0 is set, to 2, the list becomes 2, 1, 2, 3, 4.
    for (const IntKey k : {IntKey{"AdPriority0", &AdPriority0, 0}, IntKey{"AdPriority1", &AdPriority1, 1},
                           IntKey{"AdPriority2", &AdPriority2, 2}, IntKey{"AdPriority3", &AdPriority3, 3},
                           IntKey{"AdPriority4", &AdPriority4, 4}}) {
        *k.target = RemoteSettings::GetInt(k.key, k.fallback);
    }
    CB_Promotion = RemoteSettings::GetBool("CB_promotion", false);
    // Unlike the static initialisers, these two fall back to true, so an online start without
    // remote values passes the AdsStatus test in Start.
    bannerView = RemoteSettings::GetBool("BannerView", true);
    AdsStatus = RemoteSettings::GetBool("Ads_Status", true);
}

void AdsIds_GP::Awake() {
    ReadRemoteValues();
    MobileAdsNet_GP::bannerPosition = bannerPosition;
    MobileAdsNet_GP::bannerSize = bannerSize;
    MobileAdsNet_GP::appId = adAppId;
    MobileAdsNet_GP::bannerID = mobileAdsBanner;
    MobileAdsNet_GP::interstitialID = mobileAdsInterstitial;
    MobileAdsNet_GP::rewardedAdID = mobileAdsRewarded;
    Native_AdsController::nativeAdsID = mobileAdsNative;
    PartnerAdsNet_GP::sdkKey = partnerAdsSdkKey;
    // A second Awake in the same run copies the settings again, but Start then returns at once and
    // keeps the first banner position and size.
    MobileAdsNet_GP::Start();
}

GB_REGISTER(AdsIds_GP)
    .Field(GB_MEMBER(AdPriority0))
    .Field(GB_MEMBER(AdPriority1))
    .Field(GB_MEMBER(AdPriority2))
    .Field(GB_MEMBER(AdPriority3))
    .Field(GB_MEMBER(AdPriority4))
    .Field(GB_MEMBER(CB_Promotion))
    .Field(GB_MEMBER(bannerView))
    .Field(GB_MEMBER(AdsStatus))
    .Field(GB_MEMBER(adsCount))
    .Field(GB_MEMBER(bannerPosition))
    .Field(GB_MEMBER(bannerSize))
    .Field(GB_MEMBER(adAppId))
    .Field(GB_MEMBER(mobileAdsBanner))
    .Field(GB_MEMBER(mobileAdsInterstitial))
    .Field(GB_MEMBER(mobileAdsRewarded))
    .Field(GB_MEMBER(mobileAdsNative))
    .Field(GB_MEMBER(partnerAdsSdkKey))
    .Field(GB_MEMBER(engineAdsId));

}  // namespace gb
