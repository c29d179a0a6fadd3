#pragma once

#include "engine/core/Engine.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

class CheckInternetPing_GP;

/// An interstitial placement, put on a scene object at the main menu, the selection, the pause
/// and the level end. When its object is enabled it probes the network and decides whether and
/// from which ad service an interstitial is shown.
class Adscaller_GP final : public Behaviour {
public:
    enum class AdLocation { MainMenu = 0, Selection = 1, Pause = 2, GameEnd = 3 };

    void OnEnable() override;

    /// Probes the network when the device is online; `InternetResponce` gets the answer.
    void WaitToAdLoad();
    void InternetResponce(bool resp, CheckInternetPing_GP* ping);
    /// The location's rule.
    void AdsCall();
    /// Tries the service of priority `count` (AdPriority0..3); from 4 on, nothing.
    void AdSequence();
    /// 2: the engine's service; 0 or 1: the first network; any other number ends the attempt.
    void AdCallMnager(int adnum);
    void MobileAdsInterstitial();
    void EngineAdsInterstitial();
    void PartnerAdsInterstitial();
    void ShowMainMenuAd();
    void ShowSelectionAd();
    void ShowPauseAd();

    AdLocation adLocation = AdLocation::MainMenu;
    int count = 0;  ///< position in the priority list of the current attempt

private:
    void NextInSequence();

    /// A result dialog shown again after a dialog that took its turn (the rate prompt) is the
    /// same level end: its placement runs once.
    bool gameEndDone = false;
};

GB_ENUM(Adscaller_GP::AdLocation, {"MainMenu", Adscaller_GP::AdLocation::MainMenu},
        {"Selection", Adscaller_GP::AdLocation::Selection}, {"Pause", Adscaller_GP::AdLocation::Pause},
        {"GameEnd", Adscaller_GP::AdLocation::GameEnd});

}  // namespace gb
