/*
 * Decides, when a placement object is enabled, whether an interstitial is shown and by which
 * service. OnEnable leads to WaitToAdLoad, which checks the switches and probes the connection;
 * InternetResponce passes a good answer to AdsCall, which acts by adLocation. The game end walks
 * the priorities: AdSequence picks one by count, and an attempt that finds nothing ready moves
 * count on through NextInSequence. AdsIds_GP::adsCount is shared by the placements, so a visit to
 * one can let a later main menu show an ad.
 */
#include "game/monetisation/Adscaller_GP.hpp"

#include <exception>
#include <string>

#include "engine/core/Debug.hpp"
#include "engine/services/Ads.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/monetisation/AdsIds_GP.hpp"
#include "game/monetisation/CheckInternetPing_GP.hpp"
#include "game/monetisation/MobileAdsNet_GP.hpp"
#include "game/monetisation/NetworkPolicy.hpp"

namespace gb {
namespace {

// Last valid index into the four priorities that AdSequence reads.
constexpr int kLastRetryPosition = 3;

/// Runs one step of an attempt; a fault is logged and ends the attempt.
template <class F>
void Step(const char* name, F step) {
    // Attempts nest through NextInSequence, so a fault is caught by the innermost Step and the
    // outer ones finish normally.
    try {
        step();
    } catch (const std::exception& e) {
        Debug::Write(LogLevel::Error, std::string(name) + ": " + e.what());
    }
}

/// Shows `network`'s interstitial when one is ready; answers whether it did.
bool ShowIfReady(AdNetwork network) {
    AdService& service = Ads::Get(network);
    if (!service.IsReady(AdFormat::Interstitial)) return false;
    // The result is ignored, so true means that showing was asked for, not that the ad was
    // watched.
    service.Show(AdFormat::Interstitial, [](AdResult) {});
    return true;
}

void Shown(const char* service) { Analytics::Get().LogEvent("InterstitialShown", Json{{"Service", service}}); }

}  // namespace

void Adscaller_GP::OnEnable() {
    if (adLocation == AdLocation::GameEnd) {
        if (gameEndDone) return;
        gameEndDone = true;
    }
    WaitToAdLoad();
}

void Adscaller_GP::WaitToAdLoad() {
    // With the remote switch "Ads_Status" off no placement asks for an interstitial, and none
    // does before the player has accepted the privacy notice.
    if (!AdsIds_GP::AdsStatus || !InternetReachable() || !NetworkPolicy::ConsentGiven()) return;
    if (CheckInternetPing_GP* probe = CheckInternetPing_GP::instance.Get()) {
        // The placement may be gone by the time the probe answers, so the callback holds a
        // reference it can test rather than a bare this.
        Ref<Adscaller_GP> self(this);
        probe->CheckInternetConnection([self](bool resp, CheckInternetPing_GP* ping) {
            if (Adscaller_GP* placement = self.Get()) placement->InternetResponce(resp, ping);
        });
        return;
    }
    InternetResponce(true, nullptr);  // no probe in this scene: the network counts as answering
}

void Adscaller_GP::InternetResponce(bool resp, CheckInternetPing_GP*) {
    if (resp) {
        AdsCall();
    } else {
        // Without an answer the first network is still tried, but adLocation is passed over, so
        // adsCount and the stored flag stay as they are.
        MobileAdsInterstitial();
    }
}

void Adscaller_GP::AdsCall() {
    switch (adLocation) {
        case AdLocation::MainMenu:
            // The first main menu of a run shows no interstitial.
            if (AdsIds_GP::adsCount >= 1) {
                ShowMainMenuAd();
            } else {
                AdsIds_GP::adsCount = 1;
            }
            break;
        case AdLocation::Selection:
            ++AdsIds_GP::adsCount;
            ShowSelectionAd();
            break;
        case AdLocation::Pause: ShowPauseAd(); break;
        case AdLocation::GameEnd:
            PlayerPrefs::SetInt(StoredKeys::kAdsShown, 1);
            AdSequence();
            ++AdsIds_GP::adsCount;
            break;
    }
}

void Adscaller_GP::ShowMainMenuAd() {
    if (MobileAdsNet_GP::IsInterstitialReady()) MobileAdsNet_GP::ShowInterstitial();
}

void Adscaller_GP::ShowSelectionAd() { ShowMainMenuAd(); }

void Adscaller_GP::ShowPauseAd() {
    if (ShowIfReady(AdNetwork::EngineAds)) return;
    if (ShowIfReady(AdNetwork::PartnerAds)) return;
    if (MobileAdsNet_GP::IsInterstitialReady()) MobileAdsNet_GP::ShowInterstitial();
}

// With priorities 0, 1, 2, 3 and nothing ready, count goes from 0 to 3: the first network is tried
// twice, then the engine's service, and 3 matches no branch in AdCallMnager, which ends the walk.
void Adscaller_GP::AdSequence() {
    const int priorities[] = {AdsIds_GP::AdPriority0, AdsIds_GP::AdPriority1, AdsIds_GP::AdPriority2,
                              AdsIds_GP::AdPriority3};
    if (count < 0 || count > kLastRetryPosition) return;
    AdCallMnager(priorities[count]);
}

void Adscaller_GP::AdCallMnager(int adnum) {
    if (adnum == 2) {
        EngineAdsInterstitial();
    } else if (adnum == 0 || adnum == 1) {
        MobileAdsInterstitial();
    }
}

void Adscaller_GP::NextInSequence() {
    if (count > kLastRetryPosition) return;
    // A step from 3 to 4 makes AdSequence return at once, which bounds the recursion.
    ++count;
    AdSequence();
}

void Adscaller_GP::MobileAdsInterstitial() {
    Step("MobileAdsInterstitial", [this] {
        if (MobileAdsNet_GP::IsInterstitialReady()) {
            MobileAdsNet_GP::ShowInterstitial();
            Shown("MobileAds");
            count = 0;
        } else {
            NextInSequence();
        }
    });
}

void Adscaller_GP::EngineAdsInterstitial() {
    Step("EngineAdsInterstitial", [this] {
        if (ShowIfReady(AdNetwork::EngineAds)) {
            Shown("EngineAds");
            // After a shown ad the next walk starts from the first priority again.
            count = 0;
        } else {
            NextInSequence();
        }
    });
}

void Adscaller_GP::PartnerAdsInterstitial() {
    Step("PartnerAdsInterstitial", [this] {
        if (ShowIfReady(AdNetwork::PartnerAds)) {
            Shown("PartnerAds");
            count = 0;
        } else {
            NextInSequence();
        }
    });
}

GB_REGISTER(Adscaller_GP)
    .Field(GB_MEMBER(adLocation))
    .Field(GB_MEMBER(count))
    .Method(GB_MEMBER(AdsCall))
    .Method(GB_MEMBER(ShowMainMenuAd))
    .Method(GB_MEMBER(ShowSelectionAd))
    .Method(GB_MEMBER(ShowPauseAd));

}  // namespace gb
