/*
 * Runs one level from its clock to its end: Start loads the level's time, GameStartFun lets the
 * clock run, Update counts it down, and missions report progress through the counting methods
 * until ShowGameComplete or ShowGameOver ends the level. These two share levelEnded, so the first
 * to arrive decides the result. After that, delayed calls lead step by step to the closing dialog,
 * whose buttons store the next level and load a scene. When other rules are registered in
 * otherRules, the clock stays off and both endings are handed to them before any level state is
 * touched.
 */
#include "game/core/GamePlayScript.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/AudioListener.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/media/CameraShake.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Links.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/AppIdentity.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/PrefsManger.hpp"
#include "game/core/SceneNames.hpp"
#include "game/core/SoundManager.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/frontend/LevelSelectionScript1.hpp"
#include "game/missions/OilPumpScript.hpp"
#include "game/missions/ParkTargets.hpp"
#include "game/missions/Ramba.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "game/monetisation/MobileAdsNet_GP.hpp"
#include "game/monetisation/RewardedAdsController.hpp"

namespace gb {

// These flags are static and outlast any one script object, so Start clears them again for each
// scene; a flag left over from the last level would otherwise stop or end the new one.
bool GamePlayScript::GameStart = false;
bool GamePlayScript::GameComplete = false;
bool GamePlayScript::InWater = false;
float GamePlayScript::currentTime = 0.0f;
Ref<GamePlayScript> GamePlayScript::instance;
Ref<Behaviour> GamePlayScript::otherRules;
ProWatchVideo GamePlayScript::OnProWatchVideoVehicle;
// Puts every static defined above back to its initial value. A static added to the class needs a
// line here too.
GB_STATIC_RESET([] {
    GamePlayScript::GameStart = false;
    GamePlayScript::GameComplete = false;
    GamePlayScript::InWater = false;
    GamePlayScript::currentTime = 0.0f;
    GamePlayScript::instance = nullptr;
    GamePlayScript::otherRules = nullptr;
    GamePlayScript::OnProWatchVideoVehicle.Clear();
});

namespace {

// A missing scene element skips its step; the rest of the operation runs.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLabel(const Ref<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Whole seconds, truncated toward zero; a time beyond the integer range stops at its end
// (and NaN reads as 0) rather than being undefined.
int WholeSeconds(float time) {
    if (std::isnan(time)) return 0;
    // The comparison is made in double because the largest int, 2147483647, has no exact float
    // value, while a double holds both ends of the range exactly.
    const double t = std::trunc(static_cast<double>(time));
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

// The leading space is part of the event name, so level 3 is reported as " Level 3". Start,
// complete and fail all build their names here and have to keep the same form.
std::string ProgressionName(int level) { return " Level " + std::to_string(level); }

}  // namespace

// Splits whole seconds into minutes and seconds, padding the seconds to two digits: 65.9 becomes
// 65, then 1 and 5, and reads "1 : 05". Truncation toward zero makes a clock that has just run
// past its end, such as -0.01, still read "0 : 00".
std::string GamePlayScript::ToMinuteSeconds(float time) {
    const int t = WholeSeconds(time);
    const int m = t / 60;
    const int s = t % 60;
    return std::to_string(m) + (s <= 9 ? " : 0" : " : ") + std::to_string(s);
}

// Casts across from the behaviour to the rules interface. The result is null both when nothing is
// registered and when the registered behaviour does not implement MissionRules, and callers take
// null to mean an ordinary level.
MissionRules* GamePlayScript::OtherRules() { return dynamic_cast<MissionRules*>(otherRules.Get()); }

// Sets time running, since the pause stops it by setting the scale to zero.
void GamePlayScript::Awake() {
    instance = this;
    Time::SetTimeScale(1.0f);
}

// The banner lives exactly as long as this script is enabled: requested here and destroyed in
// OnDisable.
void GamePlayScript::OnEnable() { MobileAdsNet_GP::RequestBanner(); }

void GamePlayScript::OnDisable() { MobileAdsNet_GP::DestroyBanner(); }

// Prepares the scene in one of two ways. With other rules, play is on at once; in a level
// GameStart stays false, so the clock waits until GameStartFun is called.
void GamePlayScript::Start() {
    InWater = false;
    AudioListener::SetVolume(PlayerPrefs::GetFloat(StoredKeys::kSound));
    if (SoundManager* sound = SoundManager::Instance(); sound && sound->GameplaySound && !sound->GameplaySound->IsPlaying()) {
        sound->GameplaySound->Play();
    }
    GameStart = false;
    GameComplete = false;
    sandCount = 0;

    // Other rules must be registered before this point. If they came later, the level branch below
    // would already have sent a start event and loaded a level time.
    if (OtherRules()) {
        // No level, no clock: play is on from the first frame.
        currentLevel = -1;
        currentTime = 0.0f;
        GameStart = true;
        SetLabel(TotalCashText, std::to_string(DatabaseManager::GetCash()));
        return;
    }
    const int level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    Analytics::Get().AddProgressionEvent(ProgressionStatus::Start, ProgressionName(level));
    SetLabel(levelText, "Level " + std::to_string(level));
    // From here on there are two numberings: the stored level number, used in the label and the
    // start and complete events, and currentLevel, its zero-based index into LevelTime.
    currentLevel = ZeroBasedLevel(level);
    if (currentLevel >= 0 && currentLevel < static_cast<int>(LevelTime.size())) {
        currentTime = LevelTime[currentLevel];
    } else {
        // Level selection only stores levels that have a time; anything else gets none rather
        // than a read past the table.
        Debug::Warning("GamePlayScript: no time for level " + std::to_string(level));
        // With no time, the first Update after GameStartFun takes the timeout branch and the level
        // is lost at once.
        currentTime = 0.0f;
    }
    SetLabel(TotalCashText, std::to_string(DatabaseManager::GetCash()));
}

// Counts down while play is on, then ends the level on the frame after the clock crosses zero.
// With 0.01 s left and a frame of 0.016 s, this frame shows "0 : 00" and the next one calls
// ShowGameOver.
void GamePlayScript::Update() {
    if (OtherRules()) return;
    if (GameStart && !GameComplete && currentTime > 0.0f) {
        currentTime -= Time::DeltaTime();
        SetLabel(TimeText, ToMinuteSeconds(currentTime));
        // lessTime makes the warning open once per shortage instead of on every frame, so a dialog
        // the player has closed stays closed. Buying or earning extra time clears it, and the
        // warning can then come again.
        if (currentTime <= kLowTimeSeconds && !lessTime) {
            lessTime = true;
            SetShown(TimeUpDialouge, true);
        }
    } else if (GameStart && !GameComplete && currentTime <= 0.0f) {
        ShowGameOver();
        // ShowGameOver sets this as well, but not when it returns early; setting it here keeps the
        // timeout branch from running again on each later frame.
        GameComplete = true;
    }
}

void GamePlayScript::HideMachineSounds() {
    for (GameObject* sounds : Engine::Current().FindGameObjectsWithTag("mysounds")) sounds->SetActive(false);
}

void GamePlayScript::StopLevelSounds() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    for (const Ref<AudioSource>& source : {sound->GameplaySound, sound->DrillSound, sound->CutterSound}) {
        if (source) source->Stop();
    }
}

// Ends the level as won. Other rules return before levelEnded is set, which lets them receive one
// finish after another, while a level accepts a single ending.
void GamePlayScript::ShowGameComplete() {
    if (MissionRules* rules = OtherRules()) return rules->MissionComplete();
    if (levelEnded) return;
    levelEnded = true;
    if (VehicleController* vehicle = VehicleController::FindDriven()) {
        currentVehicle = &vehicle->GetGameObject();
        if (SuccessParticles) {
            // The particles are moved to the machine before they are switched on, so the effect
            // starts in the right place. Without a driven vehicle this step is skipped and the
            // level still completes.
            SuccessParticles->GetTransform().SetPosition(vehicle->GetTransform().Position());
            SuccessParticles->SetActive(true);
        }
    }
    if (CarCam) {
        if (auto* camera = CarCam->GetComponent<DrivingCamera>()) camera->SetMode(DrivingCameraMode::ThirdPerson);
    }
    HideMachineSounds();
    SetShown(Controls, false);
    if (SoundManager* sound = SoundManager::Instance()) {
        StopLevelSounds();
        sound->PlaySfx(sound->completeClip);
    }
    // Stops the countdown in Update, so currentTime keeps the value it had at the finish for the
    // label and the reward below.
    GameComplete = true;

    const int level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    Analytics::Get().AddProgressionEvent(ProgressionStatus::Complete, ProgressionName(level));
    // First link of a chain of delayed calls. An ordinary level shows its dialog after 2 + 2 = 4
    // seconds; the final site level takes 2 + 2 + 10 = 14 seconds because of the story panel and
    // the refinery camera.
    Invoke("ShowAdGameComplete", 2.0f);
    SetLabel(CashText, std::to_string(kBaseReward));
    SetLabel(CompleteTimeText, ToMinuteSeconds(currentTime));
    // Time left counts from 0 up, and the sum stops at the top of the range instead of wrapping.
    totalCoins = static_cast<int>(std::min<int64_t>(int64_t{kBaseReward} + std::max(WholeSeconds(currentTime), 0),
                                                    std::numeric_limits<int>::max()));
    SetLabel(TotalCoinsText, std::to_string(totalCoins));
    // The pay and the unlock are one transaction: a kill in between keeps both or neither.
    PlayerPrefs::Atomically([&] {
        DatabaseManager::SetCash(totalCoins);
        RaiseUnlockedLevels();
    });
    SetLabel(TotalCashText, std::to_string(DatabaseManager::GetCash()));  // the HUD shows the pay
    Analytics::Get().LogEvent("LevelComplete", Json{{"LevelNo", level}});
    Analytics::Get().Flush();
    SetShown(Stars, true);
}

// Chooses between the two endings by the stored level number, so that number must not change
// between the finish and this call. NextClicked changes it only later, from a button.
void GamePlayScript::ShowAdGameComplete() {
    if (PlayerPrefs::GetInt(StoredKeys::kCurrentLevel) == kFinalSiteLevel) {
        SetShown(congratsPanel, true);
        StartSequence(TypeStoryRoutine());
        Invoke("HideCongratsPanel", 2.0f);
    } else {
        SetShown(completeImg, true);
        Invoke("GameCompleteFun", 2.0f);
    }
}

// Types the story one character at a time, adding each to what the label already shows. It loops
// over its own copy, so a change to the story field while it waits does no harm. At 0.05 s a
// character, about 240 fit into the 12 seconds before GameCompleteFun hides the panel.
Sequence GamePlayScript::TypeStoryRoutine() {
    const std::string text = story;
    for (char c : text) {
        if (congratsText) congratsText->SetText(congratsText->GetText() + c);
        co_await Wait(0.05f);
    }
}

// Switches to the refinery view but leaves the panel up; GameCompleteFun hides it ten seconds
// later.
void GamePlayScript::HideCongratsPanel() {
    SetShown(RefineryCam, true);
    Invoke("GameCompleteFun", 10.0f);
}

// Both endings meet here. Only one of the two pictures was shown, but hiding both saves asking
// which.
void GamePlayScript::GameCompleteFun() {
    SetShown(congratsPanel, false);
    SetShown(completeImg, false);
    SetShown(CompleteDialog, true);
}

// Ends the level as lost, under the same levelEnded guard as the win. The fail dialog follows
// after 1 + 2 = 3 seconds, by way of ShowAdGameOver and GameOverFun.
void GamePlayScript::ShowGameOver() {
    if (MissionRules* rules = OtherRules()) return rules->MissionFailed();
    if (levelEnded) return;
    levelEnded = true;
    // The fail events (and "RewardTime") name the level by its zero-based index while start and
    // complete use its number: the reports already kept for the shipped game count them so, and
    // changing one side would split every level's figures in two.
    Analytics::Get().AddProgressionEvent(ProgressionStatus::Fail, ProgressionName(currentLevel));
    HideMachineSounds();
    if (SoundManager* sound = SoundManager::Instance()) {
        StopLevelSounds();
        sound->PlaySfx(sound->failedClip);
    }
    SetShown(failedImg, true);
    GameComplete = true;
    SetShown(Controls, false);
    Invoke("ShowAdGameOver", 1.0f);
    Analytics::Get().LogEvent("LevelFailed", Json{{"LevelNo", currentLevel}});
    Analytics::Get().Flush();
}

void GamePlayScript::ShowAdGameOver() { Invoke("GameOverFun", 2.0f); }

void GamePlayScript::GameOverFun() {
    SetShown(failedImg, false);
    SetShown(FailDialog, true);
}

// Clears the progress so that another mission can be played in the same scene. GameComplete has to
// be cleared with the counters: PlantsFun and SandFun set it when they finish and would not report
// a second finish while it stands. levelEnded is left alone, because under other rules it is not
// set by the endings.
void GamePlayScript::ResetProgress() {
    count = 0;
    sandCount = 0;
    GameComplete = false;
    SetLabel(objectsCounter, "0");
    for (const Ref<Image>& bar : {healthbar, filler, Stonefiller}) {
        if (bar) bar->SetFillAmount(0.0f);
    }
    // The plank truck hides the park bar once it has parked; the next mission needs it again.
    if (filler) filler->GetGameObject().SetActive(true);
    SetShown(HealthbarObj, false);
    SetShown(StoneFillerBg, false);
    SetShown(CountObjectPanel, false);
}

// Reports the finish on the call where the count equals TotalCount: with a total of 3, the third
// call does it and a fourth does nothing more. TotalCount therefore has to be set before the count
// reaches it.
void GamePlayScript::CheckCount() {
    ++count;
    SetLabel(objectsCounter, std::to_string(count));
    if (count == TotalCount) ShowGameComplete();
}

void GamePlayScript::HideAllControls() {
    SetShown(TruckControls, false);
    SetShown(CraneControls, false);
    SetShown(LifterControls, false);
    SetShown(DiggerControls, false);
}

// Shows or hides the panel around the park bar, which is the parent of filler, depending on
// whether the site has a park target. A null site hides it. ResetProgress switches filler itself
// and not this panel, so the two states are independent.
void GamePlayScript::ShowParkBarFor(const GameObject* site) {
    Transform* panel = filler ? filler->GetTransform().Parent() : nullptr;
    if (panel) panel->GetGameObject().SetActive(site && HasParkTarget(*site));
}

void GamePlayScript::HideCarControls() { SetShown(CarControls, false); }

void GamePlayScript::ActiveCarControls() { SetShown(CarControls, true); }

void GamePlayScript::HidePlayerControls() { SetShown(PlayerControls, false); }

void GamePlayScript::ActivePlayerControls() { SetShown(PlayerControls, true); }

void GamePlayScript::ShowText(std::string s) { StartSequence(ShowTextRoutine(std::move(s))); }

// The text is taken by value because the routine goes on after ShowText has returned, and a
// reference could outlive its string.
Sequence GamePlayScript::ShowTextRoutine(std::string s) {
    SetLabel(objText, std::move(s));
    co_await Wait(2.0f);
    SetLabel(objText, "");
}

void GamePlayScript::DoShake() {
    if (CamShake) CamShake->AddStress(0.15f);
}

// Here val is an amount added to the present fill, whereas FillFillerBar and FillerFun take the
// fill itself.
void GamePlayScript::HealtBarFun(float val) {
    SetShown(HealthbarObj, true);
    if (healthbar) healthbar->SetFillAmount(healthbar->GetFillAmount() + val);
}

// Moves the bar from its present fill to the target by having the tween call FillFillerBar by name
// with the values in between. That name must stay registered below and keep its single float
// parameter.
void GamePlayScript::TweenFillTo(float to) {
    if (!Stonefiller) return;
    Tween::Value(*this, Stonefiller->GetFillAmount(), to, Tween::kDefaultSeconds, Tween::kDefaultEase, "FillFillerBar");
}

// Counts one plant; the hundredth finishes the mission, each adding 0.01 to the bar. The counter
// and the bar are shared with SandFun, so one mission at a time can use them.
void GamePlayScript::PlantsFun() {
    SetShown(StoneFillerBg, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlantsSound();
    ++sandCount;
    if (Stonefiller) Stonefiller->SetFillAmount(Stonefiller->GetFillAmount() + 0.01f);
    if (sandCount >= 100 && !GameComplete) {
        Debug::Log("Game Complete");
        // Set before the finish is reported, so that a report past the hundredth does not finish
        // again. Under other rules this flag is the only guard, since ShowGameComplete then
        // returns before levelEnded is set.
        GameComplete = true;
        TweenFillTo(1.0f);
        ShowGameComplete();
    }
}

// Same scheme as PlantsFun with coarser steps: ten reports of 0.1 each.
void GamePlayScript::SandFun() {
    SetShown(StoneFillerBg, true);
    ++sandCount;
    // The target is built from the fill now shown, not from the count. A report during a running
    // tween starts from a value in between, for example 0.13 going to 0.23, so the bar can lag
    // behind sandCount; the finish depends on the count, and the last tween to 1.0 fills what is
    // left.
    if (Stonefiller) TweenFillTo(Stonefiller->GetFillAmount() + 0.1f);
    if (sandCount >= 10 && !GameComplete) {
        Debug::Log("Game Complete");
        GameComplete = true;
        TweenFillTo(1.0f);
        ShowGameComplete();
    }
}

void GamePlayScript::FillFillerBar(float val) {
    if (Stonefiller) Stonefiller->SetFillAmount(val);
}

// Sends currentTime as it stands, which is the whole time left and not just the seconds gained.
// Both callers add the extra time first, so the figure includes it.
void GamePlayScript::SendRewardTime() {
    Analytics::Get().LogEvent("RewardTime", Json{{"LevelNo", currentLevel}, {"ExtraTime", currentTime}});
    Analytics::Get().Flush();
}

// Sells extra time for cash. With too little cash nothing is deducted or added and only a short
// notice appears; after the level has ended the call does nothing.
void GamePlayScript::Add10Minutes() {
    if (HasEnded()) return;
    // The balance is tested and the price taken in one transaction: a second game spending the
    // same cash meanwhile cannot buy the time for less.
    int balance = 0;
    PlayerPrefs::Atomically([&] {
        balance = DatabaseManager::GetCash();
        if (balance >= kExtraTimePrice) DatabaseManager::DeductCash(kExtraTimePrice);
    });
    if (balance < kExtraTimePrice) {
        StartSequence(NoCashRoutine());
        return;
    }
    SetLabel(TotalCashText, std::to_string(DatabaseManager::GetCash()));
    // balance was read before the price was taken, hence the subtraction here, while the label
    // above reads the stored cash again.
    SetLabel(CashText, std::to_string(balance - kExtraTimePrice));
    currentTime += kExtraTimeSeconds;
    SetShown(TimeUpDialouge, false);
    lessTime = false;
    SendRewardTime();
}

Sequence GamePlayScript::NoCashRoutine() {
    SetShown(NoCashimage, true);
    co_await Wait(1.5f);
    SetShown(NoCashimage, false);
}

void GamePlayScript::ShowRewardedAd() {
    if (HasEnded()) return;
    Data_GP::AdType = 3;
    if (RewardedAdsController::Instance) RewardedAdsController::Instance->ShowRewardedAd();
}

// Gives the same extra time as Add10Minutes with no balance test and no price. It clears lessTime
// too, so the low-time warning can open again when this time runs short.
void GamePlayScript::Add10MintsOnVideo() {
    currentTime += kExtraTimeSeconds;
    SetShown(TimeUpDialouge, false);
    lessTime = false;
    SendRewardTime();
}

void GamePlayScript::ShowTimeUpDialouge() { SetShown(TimeUpDialouge, true); }

// Gives the level up from the low-time dialog without waiting for the clock to reach zero. Once
// the level has ended a late press is ignored.
void GamePlayScript::ShowTimeUpGameOver() {
    if (HasEnded()) return;
    SetShown(TimeUpDialouge, false);
    ShowGameOver();
}

void GamePlayScript::FillerFun(float val) {
    if (timeUpbar) timeUpbar->SetFillAmount(val);
}

// Opens the next level only when the level played is the newest one open, and not beyond the
// total. With 5 open, finishing level 5 opens 6; finishing 5 again, or an earlier level, changes
// nothing, so a repeated call for the same level does no harm. The stored value is refreshed first
// so that the comparison does not use an old one.
void GamePlayScript::RaiseUnlockedLevels() {
    PlayerPrefs::Refresh(StoredKeys::kUnlockedLevels);
    const int unlocked = PlayerPrefs::GetInt(StoredKeys::kUnlockedLevels, 1);
    if (PlayerPrefs::GetInt(StoredKeys::kCurrentLevel) == unlocked && unlocked < LevelSelectionScript1::totalLevelsNum) {
        PlayerPrefs::SetInt(StoredKeys::kUnlockedLevels, unlocked + 1);
    }
}

// Relies on totalCoins, which ShowGameComplete works out, so it belongs after a won level.
void GamePlayScript::DoubleCashReward() {
    // One level's pay is doubled once, however many videos were asked for it.
    if (cashDoubled) return;
    cashDoubled = true;
    if (doubleCoins) doubleCoins->SetInteractable(false);
    DatabaseManager::SetCash(totalCoins);
    SetLabel(TotalCashText, std::to_string(DatabaseManager::GetCash()));
    // Doubled in a wider type because totalCoins may already stand at the top of the int range,
    // and twice that would overflow.
    SetLabel(TotalCoinsText, std::to_string(2 * static_cast<long long>(totalCoins)));
    Analytics::Get().LogEvent("DoubleCash", Json::object());
    Analytics::Get().Flush();
}

void GamePlayScript::SkipLevelOnVideo() {
    // Must come before NextClicked, which moves the stored level on; the comparison with the
    // newest open level would then be made for the wrong level.
    RaiseUnlockedLevels();
    NextClicked();
}

// Raises the event last, after the status has been written and the panel hidden, so subscribers
// run when the unlock is already recorded.
void GamePlayScript::UnlockVehicleOnRewardedVideo() {
    PlayerPrefs::SetInt(StoredKeys::VehicleStatus(5), 1);
    SetShown(WatchVideoPanel, false);
    PrefsManger::SetVehicleStatus(5, 1);
    if (OnProWatchVideoVehicle.HasSubscribers()) OnProWatchVideoVehicle.Raise();
}

void GamePlayScript::GameStartFun() {
    GameStart = true;
    Time::SetTimeScale(1.0f);
}

void GamePlayScript::NextClicked() {
    // Stored before the load begins, because the level's Start reads this number to choose its
    // time and label.
    PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, NextLevel(PlayerPrefs::GetInt(StoredKeys::kCurrentLevel)));
    StartSequence(LoadNextScene(currentLevel > LevelSelectionScript1::totalLevelsNum ? "MainMenu" : "LevelSelection"));
}

// The pause leaves the time scale at zero, so it is put back before LoadNextScene starts its
// two-second wait. Other rules may name their own scene to restart; a level goes back to the
// gameplay scene.
void GamePlayScript::RestartClicked() {
    Time::SetTimeScale(1.0f);
    const MissionRules* rules = OtherRules();
    StartSequence(LoadNextScene(rules ? rules->RestartScene() : kGamePlayScene));
}

void GamePlayScript::HomeClicked() {
    Time::SetTimeScale(1.0f);
    const MissionRules* rules = OtherRules();
    StartSequence(LoadNextScene(rules ? rules->HomeScene() : kMainMenuScene));
}

// Shows the loading panel for two seconds before the scene changes. The name is taken by value
// because it has to last through the wait.
Sequence GamePlayScript::LoadNextScene(std::string levelName) {
    SetShown(Loading, true);
    co_await Wait(2.0f);
    Engine::Current().LoadScene(levelName);
}

// Stops time and silences the listener without touching the stored sound setting, from which
// ResumeGame, or the next Start, takes the volume back.
void GamePlayScript::pausebuttonclicked() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->pausedClip);
    SetShown(PauseDialouge, true);
    AudioListener::SetVolume(0.0f);
    Time::SetTimeScale(0.0f);
}

void GamePlayScript::ResumeGame() {
    Time::SetTimeScale(1.0f);
    AudioListener::SetVolume(PlayerPrefs::GetFloat(StoredKeys::kSound));
}

// Records the rating as soon as the store page is opened; whether the player really rated is not
// checked.
void GamePlayScript::LikeClicked() {
    Links::Get().OpenStorePage(kAppId);
    PlayerPrefs::SetInt(StoredKeys::kAlreadyRated, 1);
    SetShown(RateDialouge, false);
}

void GamePlayScript::LaterClicked() { SetShown(RateDialouge, false); }

void GamePlayScript::activeScene() { Engine::Current().SetActiveScene(kOilRefineryScene); }

// This and OilDrillFun pass a button's state to the mission script that is live in the scene, and
// do nothing when there is none.
void GamePlayScript::OilPumpFun(bool status) {
    if (OilPumpScript::instance) OilPumpScript::instance->OilDrill(status);
}

void GamePlayScript::OilDrillFun(bool status) {
    if (Ramba::instance) Ramba::instance->OilDrill(status);
}

// Makes the members below reachable by name. Invoke and the fill tween look methods up by strings
// such as "GameCompleteFun" and "FillFillerBar", which the compiler does not check, so renaming
// one means changing the string and keeping its entry here.
GB_REGISTER(GamePlayScript)
    .Field(GB_MEMBER(GameStart))
    .Field(GB_MEMBER(GameComplete))
    .Field(GB_MEMBER(InWater))
    .Field(GB_MEMBER(currentTime))
    .Field(GB_MEMBER(LevelTime))
    .Field(GB_MEMBER(SteelBarConnect))
    .Field(GB_MEMBER(doubleCoins))
    .Field(GB_MEMBER(TotalCoinsText))
    .Field(GB_MEMBER(CompleteTimeText))
    .Field(GB_MEMBER(TimeText))
    .Field(GB_MEMBER(levelText))
    .Field(GB_MEMBER(CashText))
    .Field(GB_MEMBER(objText))
    .Field(GB_MEMBER(TotalCashText))
    .Field(GB_MEMBER(PercentText))
    .Field(GB_MEMBER(objectsCounter))
    .Field(GB_MEMBER(TotalobjectsCounterText))
    .Field(GB_MEMBER(Controls))
    .Field(GB_MEMBER(PauseDialouge))
    .Field(GB_MEMBER(RateDialouge))
    .Field(GB_MEMBER(CompleteDialog))
    .Field(GB_MEMBER(FailDialog))
    .Field(GB_MEMBER(completeImg))
    .Field(GB_MEMBER(failedImg))
    .Field(GB_MEMBER(TruckControls))
    .Field(GB_MEMBER(CraneControls))
    .Field(GB_MEMBER(LifterControls))
    .Field(GB_MEMBER(DiggerControls))
    .Field(GB_MEMBER(PendulamCrane))
    .Field(GB_MEMBER(HammerBtn))
    .Field(GB_MEMBER(CutterBtn))
    .Field(GB_MEMBER(DrillBtn))
    .Field(GB_MEMBER(HukSlider))
    .Field(GB_MEMBER(OilDrillBtn))
    .Field(GB_MEMBER(DrillGlow))
    .Field(GB_MEMBER(CutterGlow))
    .Field(GB_MEMBER(OilDrillHand))
    .Field(GB_MEMBER(OilpumpDrillBtn))
    .Field(GB_MEMBER(CamBtn))
    .Field(GB_MEMBER(CamGlow))
    .Field(GB_MEMBER(StoneFillerBg))
    .Field(GB_MEMBER(Loading))
    .Field(GB_MEMBER(TimeUpDialouge))
    .Field(GB_MEMBER(NoCashimage))
    .Field(GB_MEMBER(WatchVideoPanel))
    .Field(GB_MEMBER(CarCam))
    .Field(GB_MEMBER(CarControls))
    .Field(GB_MEMBER(PlayerControls))
    .Field(GB_MEMBER(CountObjectPanel))
    .Field(GB_MEMBER(HealthbarObj))
    .Field(GB_MEMBER(Slidersix))
    .Field(GB_MEMBER(count))
    .Field(GB_MEMBER(TotalCount))
    .Field(GB_MEMBER(healthbar))
    .Field(GB_MEMBER(filler))
    .Field(GB_MEMBER(Stonefiller))
    .Field(GB_MEMBER(timeUpbar))
    .Field(GB_MEMBER(SuccessParticles))
    .Field(GB_MEMBER(BeuerTutorialhand1))
    .Field(GB_MEMBER(BeuerTutorialhand2))
    .Field(GB_MEMBER(pendulamCraneHand))
    .Field(GB_MEMBER(CamShake))
    .Field(GB_MEMBER(_SandTerrain))
    .Field(GB_MEMBER(FadePanel))
    .Field(GB_MEMBER(congratsPanel))
    .Field(GB_MEMBER(Stars))
    .Field(GB_MEMBER(RefineryCam))
    .Field(GB_MEMBER(congratsText))
    .Method(GB_MEMBER(ShowGameComplete))
    .Method(GB_MEMBER(ShowGameOver))
    .Method(GB_MEMBER(CheckCount))
    .Method(GB_MEMBER(HideAllControls))
    .Method(GB_MEMBER(HideCarControls))
    .Method(GB_MEMBER(ActiveCarControls))
    .Method(GB_MEMBER(HidePlayerControls))
    .Method(GB_MEMBER(ActivePlayerControls))
    .Method(GB_MEMBER(ShowText))
    .Method(GB_MEMBER(DoShake))
    .Method(GB_MEMBER(HealtBarFun))
    .Method(GB_MEMBER(PlantsFun))
    .Method(GB_MEMBER(SandFun))
    .Method(GB_MEMBER(FillFillerBar))
    .Method(GB_MEMBER(Add10MintsOnVideo))
    .Method(GB_MEMBER(DoubleCashReward))
    .Method(GB_MEMBER(SkipLevelOnVideo))
    .Method(GB_MEMBER(UnlockVehicleOnRewardedVideo))
    .Method(GB_MEMBER(GameStartFun))
    .Method(GB_MEMBER(pausebuttonclicked))
    .Method(GB_MEMBER(ResumeGame))
    .Method(GB_MEMBER(NextClicked))
    .Method(GB_MEMBER(RestartClicked))
    .Method(GB_MEMBER(HomeClicked))
    .Method(GB_MEMBER(LikeClicked))
    .Method(GB_MEMBER(LaterClicked))
    .Method(GB_MEMBER(ShowTimeUpDialouge))
    .Method(GB_MEMBER(ShowTimeUpGameOver))
    .Method(GB_MEMBER(FillerFun))
    .Method(GB_MEMBER(ShowRewardedAd))
    .Method(GB_MEMBER(Add10Minutes))
    .Method(GB_MEMBER(activeScene))
    .Method(GB_MEMBER(OilPumpFun))
    .Method(GB_MEMBER(OilDrillFun))
    .Method(GB_MEMBER(ShowAdGameComplete))
    .Method(GB_MEMBER(HideCongratsPanel))
    .Method(GB_MEMBER(GameCompleteFun))
    .Method(GB_MEMBER(ShowAdGameOver))
    .Method(GB_MEMBER(GameOverFun));

}  // namespace gb
