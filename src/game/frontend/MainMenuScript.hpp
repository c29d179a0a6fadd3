#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

class Button;
class Text;

/// The main menu: the cash balance, the privacy notice until it is accepted, the rate prompt on
/// every second visit, the links, the exit dialog, a video for cash, and the prizes of the daily
/// calendar (one of which a further video can double). Play leads to level selection.
class MainMenuScript final : public Behaviour {
public:
    Ref<GameObject> ExitDialouge;    ///< exit confirmation dialog
    Ref<GameObject> RateDialouge;    ///< rate prompt
    Ref<GameObject> loading;         ///< loading panel shown after Play
    Ref<GameObject> privacyDial;     ///< privacy notice
    Ref<Text> cashText;              ///< cash balance
    Ref<Text> dailyrewardCoinsText;  ///< balance shown on the daily calendar
    Ref<Button> doubleRewardBtn;     ///< starts the double-reward video
    Ref<GameObject> coinsAnim;       ///< coin animation shown when the daily prize is doubled
    /// Web address of the privacy policy.
    std::string privacyPolicyUrl;
    /// Web address of the developer's page in the store.
    std::string moreGamesUrl;

    /// The last daily cash prize paid; 0 each time the scene loads.
    int coinsForDoubleReward = 0;

    /// The live main menu, set at start.
    static Ref<MainMenuScript> instance;

    /// Seconds between Play and the level selection scene.
    static constexpr float kPlayDelay = 6.0f;
    /// Cash paid by the menu's video (reward codes 2 and 9).
    static constexpr int kVideoCash = 1000;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void PlayClicked();
    /// Loads "LevelSelection".
    void LoadNextScene();
    void AcceptPrivacy();
    /// Quits: the notice is shown again at the next start.
    void Decline();
    /// Opens this game's page in the store.
    void LikeClicked();
    /// The rate prompt's rate button: opens the store page and does not ask again.
    void RateNowClicked();
    /// The rate prompt's later button.
    void RateLaterClicked();
    void MoreAppsClicked();
    void privacyLink();
    void ShowExitdialouge();
    void HideExitdialouge();
    void ConfirmExit();
    /// Asks for a video that pays kVideoCash (reward code 2).
    void ShowRewardedVideo();
    /// Reward of code 2.
    void AddCashOnRewardedVideo();
    /// Reward of code 9.
    void Add1000CashOnRewardedVideo();
    /// Asks for a video that doubles the daily prize (reward code 13).
    void ShowRewardedAdDoubleReward();
    /// Reward of code 13: pays the last daily cash prize once more.
    void DoubleRewardAdded();
    /// The daily calendar's claim: pays or grants the prize of `day` (1..7).
    void OnClaimPrizeDailyReward(int day);
    /// Pays a daily cash prize.
    void AddCashReward(int coins);
    /// Makes the loaded scene "GameEnv" the active scene.
    void activeScene();

private:
    void ShowCash();
    void GrantProMachine(int machine);
};

}  // namespace gb
