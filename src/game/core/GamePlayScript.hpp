#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/core/MissionRules.hpp"
#include "game/core/ProWatchVideo.hpp"

namespace gb {

class Button;
class CameraShake;
class Image;
class Terrain;
class Text;

/// The one controller of the gameplay scene: the level's countdown, the heads-up labels, the
/// objective counter, completion and failure with the reward and the unlock of the next level,
/// extra time for cash or a video, pause, the end-of-level buttons and the rate prompt. It is
/// also the hub that machines and mission objects report to through `instance`, and it holds
/// the control groups, buttons and bars they show and hide.
class GamePlayScript final : public Behaviour {
public:
    // Class-wide state; the level start resets the first four.
    /// The player has started the level; the countdown runs only while set.
    static bool GameStart;
    /// The level has ended, by success or failure; reporters test it so as not to report late.
    static bool GameComplete;
    /// The machine has fallen into the water (set by the water hazard).
    static bool InWater;
    /// Time left in the level, seconds.
    static float currentTime;
    /// The live controller, set when it is created; never cleared.
    static Ref<GamePlayScript> instance;
    /// The component whose MissionRules replace the level's (the free mode's script registers
    /// itself); empty while a level is played.
    static Ref<Behaviour> otherRules;
    /// Raised after a rewarded video has unlocked a machine during play.
    static ProWatchVideo OnProWatchVideoVehicle;

    /// Seconds allowed for each level, indexed by level number − 1.
    std::vector<float> LevelTime;
    /// Shared flag of the steel-bar scripts; not touched here.
    bool SteelBarConnect = false;
    Ref<Button> doubleCoins;  ///< double-cash button of the completion dialog
    Ref<Text> TotalCoinsText;  ///< completion dialog: the level's reward
    Ref<Text> CompleteTimeText;  ///< completion dialog: the time that was left
    Ref<Text> TimeText;  ///< heads-up countdown
    Ref<Text> levelText;  ///< heads-up level caption
    Ref<Text> CashText;  ///< completion dialog: the base reward; the balance after buying time
    Ref<Text> objText;  ///< one-line message area (ShowText)
    Ref<Text> TotalCashText;  ///< heads-up cash balance
    Ref<Text> PercentText;  ///< percentage of fill-type objectives
    Ref<Text> objectsCounter;  ///< objective counter: items done
    Ref<Text> TotalobjectsCounterText;  ///< objective counter: items needed
    Ref<GameObject> Controls;  ///< the on-screen control group; hidden when the level ends
    Ref<GameObject> PauseDialouge;  ///< pause panel
    Ref<GameObject> RateDialouge;  ///< rate prompt
    Ref<GameObject> CompleteDialog;  ///< level complete dialog
    Ref<GameObject> FailDialog;  ///< level failed dialog
    Ref<GameObject> completeImg;  ///< completion banner shown before the dialog
    Ref<GameObject> failedImg;  ///< failure banner shown before the dialog
    Ref<GameObject> TruckControls;  ///< control group of the truck family
    Ref<GameObject> CraneControls;  ///< control group of the crane family
    Ref<GameObject> LifterControls;  ///< control group of the forklift
    Ref<GameObject> DiggerControls;  ///< control group of the digger
    Ref<GameObject> PendulamCrane;  ///< control group of the pendulum crane
    Ref<GameObject> HammerBtn;  ///< breaking hammer button
    Ref<GameObject> CutterBtn;  ///< rotary cutter button
    Ref<GameObject> DrillBtn;  ///< drill button
    Ref<GameObject> HukSlider;  ///< hook winch slider group
    Ref<GameObject> OilDrillBtn;  ///< hold-to-drill button of the drilling rig
    Ref<GameObject> DrillGlow;  ///< attention highlight of the drill button
    Ref<GameObject> CutterGlow;  ///< attention highlight of the cutter button
    Ref<GameObject> OilDrillHand;  ///< tutorial hand at the drill button
    Ref<GameObject> OilpumpDrillBtn;  ///< hold-to-pump button of the oil pump
    Ref<GameObject> CamBtn;  ///< front-camera button
    Ref<GameObject> CamGlow;  ///< attention highlight of the camera button
    Ref<GameObject> StoneFillerBg;  ///< background of the fill progress bar
    Ref<GameObject> Loading;  ///< loading panel shown before a scene change
    Ref<GameObject> TimeUpDialouge;  ///< time-up panel offering extra time
    Ref<GameObject> NoCashimage;  ///< notice that the cash does not suffice
    Ref<GameObject> WatchVideoPanel;  ///< offer of a machine unlock by video
    Ref<GameObject> CarCam;  ///< the driving camera object
    Ref<GameObject> CarControls;  ///< driving control group
    Ref<GameObject> PlayerControls;  ///< player control group
    Ref<GameObject> CountObjectPanel;  ///< objective counter panel
    Ref<GameObject> HealthbarObj;  ///< building health bar panel
    Ref<GameObject> Slidersix;  ///< a crane slider that some cranes hide
    /// Objective items done.
    int count = 0;
    /// Objective items needed; set by the objective's owner.
    int TotalCount = 0;
    Ref<Image> healthbar;  ///< building health, 0..1
    Ref<Image> filler;  ///< park progress, 0..1
    Ref<Image> Stonefiller;  ///< fill-type objective progress, 0..1
    Ref<Image> timeUpbar;  ///< bar of the time-up panel
    Ref<GameObject> SuccessParticles;  ///< placed at the vehicle on completion
    Ref<GameObject> BeuerTutorialhand1;  ///< tutorial hand of the drilling rig, first step
    Ref<GameObject> BeuerTutorialhand2;  ///< tutorial hand of the drilling rig, second step
    Ref<GameObject> pendulamCraneHand;  ///< tutorial hand of the pendulum crane
    Ref<CameraShake> CamShake;  ///< receives shake stress
    Ref<Terrain> _SandTerrain;  ///< handed to the crane terrain tool
    Ref<GameObject> FadePanel;  ///< full-screen fade panel
    Ref<GameObject> congratsPanel;  ///< final congratulations (level 16)
    Ref<GameObject> Stars;  ///< star decoration of the completion dialog
    Ref<GameObject> RefineryCam;  ///< camera on the finished site after level 16
    Ref<Text> congratsText;  ///< typed letter by letter on the congratulations panel

    /// Cash paid for extra time.
    static constexpr int kExtraTimePrice = 500;
    /// Seconds of extra time bought with cash or a video.
    static constexpr float kExtraTimeSeconds = 180.0f;
    /// Base reward of a level; the whole seconds left are added.
    static constexpr int kBaseReward = 1000;
    /// The time-up panel opens at this many seconds left.
    static constexpr float kLowTimeSeconds = 10.0f;
    /// The level whose completion shows the congratulations panel.
    static constexpr int kFinalSiteLevel = 16;

    /// "M : SS" of a time in seconds, truncated toward zero: 185.7 → "3 : 05", −0.4 → "0 : 00".
    static std::string ToMinuteSeconds(float time);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // Reports and controls used by machines and mission objects.
    /// Ends the level as completed. A level ends once: the first call of this or ShowGameOver
    /// ends it and every later call of either does nothing. It does not test GameComplete, which
    /// some reporters set just before calling.
    void ShowGameComplete();
    /// Ends the level as failed; does nothing once the level has ended.
    void ShowGameOver();
    /// Clears the objective counter, the bars and the end of the level, so the work can be
    /// done again (the free mode, after a finished zone).
    void ResetProgress();
    /// Counts one objective item; completes the level when the count reaches TotalCount.
    void CheckCount();
    /// Hides the truck, crane, lifter and digger control groups.
    void HideAllControls();
    /// Shows the park bar (the panel that holds `filler`) when `site`, the loaded level or the
    /// free-mode zone in play, has a park target, and hides it otherwise or when `site` is null.
    void ShowParkBarFor(const GameObject* site);
    void HideCarControls();
    void ActiveCarControls();
    void HidePlayerControls();
    void ActivePlayerControls();
    /// Shows `s` in objText for 2 s.
    void ShowText(std::string s);
    /// Shakes the camera.
    void DoShake();
    /// Shows the health bar and adds `val` to its fill.
    void HealtBarFun(float val);
    /// One planting report; the hundredth completes the level.
    void PlantsFun();
    /// One sand report; the tenth completes the level.
    void SandFun();
    /// Sets the fill of Stonefiller (the tweens call it).
    void FillFillerBar(float val);

    // Rewards of rewarded videos.
    void Add10MintsOnVideo();
    void DoubleCashReward();
    void SkipLevelOnVideo();
    void UnlockVehicleOnRewardedVideo();

    // Scene bindings.
    /// Starts the countdown.
    void GameStartFun();
    void pausebuttonclicked();
    /// Unfreezes time and restores the stored volume; the resume button hides the panel.
    void ResumeGame();
    void NextClicked();
    void RestartClicked();
    void HomeClicked();
    void LikeClicked();
    void LaterClicked();
    void ShowTimeUpDialouge();
    /// Gives up: hides the time-up panel and fails the level; does nothing once it has ended.
    void ShowTimeUpGameOver();
    /// Sets the fill of the time-up bar.
    void FillerFun(float val);
    /// Offers extra time for a rewarded video; does nothing once the level has ended.
    void ShowRewardedAd();
    /// Buys extra time for cash; does nothing once the level has ended.
    void Add10Minutes();
    /// Makes the loaded "Oil Refinery" scene the active scene.
    void activeScene();
    void OilPumpFun(bool status);
    void OilDrillFun(bool status);

    // Delayed calls.
    void ShowAdGameComplete();
    void HideCongratsPanel();
    void GameCompleteFun();
    void ShowAdGameOver();
    void GameOverFun();

    /// This level's reward, as paid at completion.
    int TotalCoins() const { return totalCoins; }
    /// The level's zero-based index after the level start.
    int CurrentLevelIndex() const { return currentLevel; }
    /// The vehicle found at completion, if any.
    GameObject* CurrentVehicle() const { return currentVehicle.Get(); }

private:
    /// The registered rules, or nullptr: a level is played.
    static MissionRules* OtherRules();
    Sequence ShowTextRoutine(std::string s);
    Sequence NoCashRoutine();
    Sequence TypeStoryRoutine();
    Sequence LoadNextScene(std::string levelName);
    void HideMachineSounds();
    void StopLevelSounds();
    void SendRewardTime();
    void RaiseUnlockedLevels();
    void TweenFillTo(float to);

    /// Whether the level has ended, by this controller or by a reporter that set GameComplete.
    bool HasEnded() const { return levelEnded || GameComplete; }

    bool lessTime = false;
    bool levelEnded = false;  ///< ShowGameComplete or ShowGameOver has run
    bool cashDoubled = false; ///< the level's pay was doubled by a video
    int sandCount = 0;
    int currentLevel = 0;
    int totalCoins = 0;
    Ref<GameObject> currentVehicle;
    std::string story = "Well done! You have completed the construction work.";
};

}  // namespace gb
