/*
 * Handles the menu's buttons and dialogs and pays out calendar and video rewards. Start decides
 * from the stored preferences which dialogs appear. A daily claim arrives through the DailyRewards
 * event between OnEnable and OnDisable, and either pays cash or unlocks a machine. AddCashReward
 * keeps the amount in coinsForDoubleReward, which DoubleRewardAdded pays a second time. Cash goes
 * through DatabaseManager, followed by ShowCash so that the labels match.
 */
#include "game/frontend/MainMenuScript.hpp"

#include <climits>
#include <string>

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/services/Application.hpp"
#include "engine/services/DailyRewards.hpp"
#include "engine/services/Links.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/AppIdentity.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "game/monetisation/RewardedAdsController.hpp"

namespace gb {

Ref<MainMenuScript> MainMenuScript::instance;
GB_STATIC_RESET([] { MainMenuScript::instance = nullptr; });

GB_REGISTER(MainMenuScript)
    .Field(GB_MEMBER(ExitDialouge))
    .Field(GB_MEMBER(RateDialouge))
    .Field(GB_MEMBER(loading))
    .Field(GB_MEMBER(privacyDial))
    .Field(GB_MEMBER(cashText))
    .Field(GB_MEMBER(dailyrewardCoinsText))
    .Field(GB_MEMBER(doubleRewardBtn))
    .Field(GB_MEMBER(coinsAnim))
    .Field(GB_MEMBER(privacyPolicyUrl))
    .Field(GB_MEMBER(moreGamesUrl))
    .Method(GB_MEMBER(PlayClicked))
    .Method(GB_MEMBER(LoadNextScene))
    .Method(GB_MEMBER(AcceptPrivacy))
    .Method(GB_MEMBER(Decline))
    .Method(GB_MEMBER(LikeClicked))
    .Method(GB_MEMBER(RateNowClicked))
    .Method(GB_MEMBER(RateLaterClicked))
    .Method(GB_MEMBER(MoreAppsClicked))
    .Method(GB_MEMBER(privacyLink))
    .Method(GB_MEMBER(ShowExitdialouge))
    .Method(GB_MEMBER(HideExitdialouge))
    .Method(GB_MEMBER(ConfirmExit))
    .Method(GB_MEMBER(ShowRewardedVideo))
    .Method(GB_MEMBER(AddCashOnRewardedVideo))
    .Method(GB_MEMBER(Add1000CashOnRewardedVideo))
    .Method(GB_MEMBER(ShowRewardedAdDoubleReward))
    .Method(GB_MEMBER(DoubleRewardAdded))
    .Method(GB_MEMBER(OnClaimPrizeDailyReward))
    .Method(GB_MEMBER(AddCashReward))
    .Method(GB_MEMBER(activeScene));

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// What each calendar day gives: cash, or the pro version of a machine (garage index).
struct DailyPrize {
    int cash;
    int proMachine;  // -1: none
};
// Indexed by day - 1: day 3 gives 5000 and day 6 gives machine 2. Machine 0 is a real index, as on
// day 2, so "none" has to be -1.
constexpr DailyPrize kDailyPrizes[] = {
    {1000, -1}, {0, 0}, {5000, -1}, {10000, -1}, {15000, -1}, {0, 2}, {0, 4},
};

void AskForVideo(int code) {
    // The code is set before the video is asked for, so a reward that arrives at once still
    // finds it.
    Data_GP::AdType = code;
    if (RewardedAdsController* ads = RewardedAdsController::Instance.Get()) ads->ShowRewardedAd();
}

}  // namespace

void MainMenuScript::OnEnable() {
    // The callback captures this, so OnDisable has to remove it before the object can go away; the
    // subscription is keyed by the object.
    DailyRewards::OnClaimPrize().Subscribe(*this, [this](int day) { OnClaimPrizeDailyReward(day); });
}

void MainMenuScript::OnDisable() { DailyRewards::OnClaimPrize().Unsubscribe(*this); }

void MainMenuScript::Start() {
    instance = this;
    if (SoundManager* sound = SoundManager::Instance()) {
        // Music that is already playing is left running, so coming back to the menu does not
        // restart it.
        if (AudioSource* music = sound->GameplaySound.Get(); music && !music->IsPlaying()) music->Play();
    }
    // Full volume is written on the first run only. Without the flag, every start of the menu
    // would overwrite the player's own setting.
    if (PlayerPrefs::GetInt(StoredKeys::kFirstRunDone) == 0) {
        PlayerPrefs::SetInt(StoredKeys::kFirstRunDone, 1);
        PlayerPrefs::SetFloat(StoredKeys::kSound, 1.0f);
    }
    ShowCash();
    const int rated = PlayerPrefs::GetInt(StoredKeys::kAlreadyRated, 0);
    const int visits = PlayerPrefs::GetInt(StoredKeys::kRateCount, 0);
    // Offered on every second visit until rated: the count read is 0 on the first visit (hidden),
    // 1 on the second (shown) and 2 on the third (hidden). It is raised only after this test, so
    // it stands for the earlier visits.
    SetShown(RateDialouge, visits % 2 != 0 && rated == 0);
    PlayerPrefs::SetInt(StoredKeys::kRateCount, visits >= 0 && visits < INT_MAX ? visits + 1 : 1);  // a damaged count starts over
    SetShown(privacyDial, PlayerPrefs::GetInt(StoredKeys::kPrivacy) == 0);
}

// Reads the balance back from the database, so it has to run after SetCash and not before.
void MainMenuScript::ShowCash() {
    const std::string cash = std::to_string(DatabaseManager::GetCash());
    if (cashText) cashText->SetText(cash);
    if (dailyrewardCoinsText) dailyrewardCoinsText->SetText(cash);
}

void MainMenuScript::PlayClicked() {
    SetShown(loading, true);
    Invoke("LoadNextScene", kPlayDelay);
}

void MainMenuScript::LoadNextScene() { Engine::Current().LoadScene("LevelSelection"); }

void MainMenuScript::AcceptPrivacy() {
    PlayerPrefs::SetInt(StoredKeys::kPrivacy, 1);
    SetShown(privacyDial, false);
}

// Stores nothing, so the privacy dialog is shown again at the next start.
void MainMenuScript::Decline() { Application::Quit(); }

void MainMenuScript::LikeClicked() { Links::Get().OpenStorePage(kAppId); }

// Counts as rated once the store page has been asked for, whatever the player does there.
// LikeClicked on its own leaves the flag alone.
void MainMenuScript::RateNowClicked() {
    LikeClicked();
    PlayerPrefs::SetInt(StoredKeys::kAlreadyRated, 1);
    SetShown(RateDialouge, false);
}

// No flag is stored, so the dialog returns at a later odd count.
void MainMenuScript::RateLaterClicked() { SetShown(RateDialouge, false); }

void MainMenuScript::MoreAppsClicked() { Links::Get().OpenUrl(moreGamesUrl); }

void MainMenuScript::privacyLink() { Links::Get().OpenUrl(privacyPolicyUrl); }

void MainMenuScript::ShowExitdialouge() { SetShown(ExitDialouge, true); }

void MainMenuScript::HideExitdialouge() { SetShown(ExitDialouge, false); }

void MainMenuScript::ConfirmExit() { Application::Quit(); }

void MainMenuScript::ShowRewardedVideo() { AskForVideo(2); }

void MainMenuScript::AddCashOnRewardedVideo() {
    DatabaseManager::SetCash(kVideoCash);
    ShowCash();
}

void MainMenuScript::Add1000CashOnRewardedVideo() {
    DatabaseManager::SetCash(kVideoCash);
    ShowCash();
}

void MainMenuScript::ShowRewardedAdDoubleReward() { AskForVideo(13); }

void MainMenuScript::DoubleRewardAdded() {
    // The button is made non-interactive first: a second reward for the same claim is refused.
    if (doubleRewardBtn && !doubleRewardBtn->IsInteractable()) return;
    if (doubleRewardBtn) doubleRewardBtn->SetInteractable(false);
    SetShown(coinsAnim, true);
    // Pays the last cash prize again: after a claim of 5000, another 5000 goes to SetCash.
    DatabaseManager::SetCash(coinsForDoubleReward);
    ShowCash();
}

void MainMenuScript::OnClaimPrizeDailyReward(int day) {
    if (day < 1 || day > static_cast<int>(std::size(kDailyPrizes))) return;
    const DailyPrize& prize = kDailyPrizes[day - 1];
    // Cash comes first: a row holding both prizes would give the cash alone.
    if (prize.cash > 0) {
        AddCashReward(prize.cash);
        return;
    }
    // A day without cash leaves nothing to double, so the button is switched off.
    if (doubleRewardBtn) doubleRewardBtn->SetInteractable(false);
    GrantProMachine(prize.proMachine);
}

void MainMenuScript::GrantProMachine(int machine) {
    // Keeps a -1 from being turned into a storage key.
    if (machine < 0) return;
    // Only ever grants: a machine already owned stays owned.
    const std::string key = StoredKeys::VehicleStatus(machine);
    if (PlayerPrefs::GetInt(key) != 1) PlayerPrefs::SetInt(key, 1);
}

void MainMenuScript::AddCashReward(int coins) {
    // Kept in this object for DoubleRewardAdded; a later cash prize replaces it.
    coinsForDoubleReward = coins;
    DatabaseManager::SetCash(coins);
    ShowCash();
}

void MainMenuScript::activeScene() {
    Debug::Log("Star Acene");
    Engine::Current().SetActiveScene("GameEnv");
}

}  // namespace gb
