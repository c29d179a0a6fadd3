/*
 * Drives the gameplay hub through whole levels: start, countdown, buying time, pause, completion,
 * failure, and leaving for another scene. A test usually has the fixture build and start a hub for
 * a level and a time, calls the hub's methods as buttons and missions would, and lets simulated
 * seconds pass. Results are read from the labels and panels, the PlayerPrefs store, the cash total
 * and the recorded analytics calls. Delays are checked from both sides, shortly before and shortly
 * after they are due. Much of the hub's state is static, so tests that loop over cases call
 * TearDown and SetUp themselves between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/media/AudioListener.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/SoundManager.hpp"
#include "game/frontend/LevelSelectionScript1.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "game/core/HubFixture.hpp"

namespace gb {
namespace {

using Call = RecordingAnalytics::Call;

// Minutes are whole sixties and the rest loses its fraction: 185.7 is 3 minutes and 5.7 seconds,
// shown as 3 : 05. A slightly negative time, as a last frame can leave, must read 0 : 00 without a
// minus sign.
TEST(GamePlayTimeFormat, MinutesAndTwoDigitSecondsTruncatedTowardZero) {
    struct Case {
        float time;
        const char* text;
    };
    for (const Case c : {Case{185.7f, "3 : 05"}, Case{600.0f, "10 : 00"}, Case{59.9f, "0 : 59"}, Case{-0.4f, "0 : 00"},
                         Case{75.9f, "1 : 15"}, Case{9.99f, "0 : 09"}, Case{70.0f, "1 : 10"}}) {
        EXPECT_EQ(GamePlayScript::ToMinuteSeconds(c.time), c.text) << c.time;
    }
}

// Adds nothing to the shared fixture; it gives these tests their suite name.
class GamePlayScriptTest : public test::HubFixture {};

TEST_F(GamePlayScriptTest, LevelStartShowsLevelCashAndTimeAndWaitsForTheStartButton) {
    DatabaseManager::SetCash(640);
    BuildHub(3, 180.0f);
    // The flag is static and outlives a scene, so the hub has to clear it when a level starts, or
    // the new level would count as already ended.
    GamePlayScript::GameComplete = true;  // left over from an earlier level
    RunFor(1.0f);
    EXPECT_EQ(Label(hub->levelText), "Level 3");
    EXPECT_EQ(Label(hub->TotalCashText), "640");
    EXPECT_FALSE(GamePlayScript::GameComplete);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 180.0f);  // not running before GameStartFun
    ASSERT_EQ(Progressions().size(), 1u);
    // The progression name begins with a space, and the comparison is exact, so trimming it in the
    // hub fails here.
    EXPECT_EQ(Progressions()[0], (Call{Call::Kind::Progression, ProgressionStatus::Start, " Level 3", {}}));

    hub->GameStartFun();
    RunFor(0.5f);
    EXPECT_NEAR(GamePlayScript::currentTime, 179.5f, 1e-3f);
    EXPECT_EQ(Label(hub->TimeText), "2 : 59");
}

TEST_F(GamePlayScriptTest, ShortLevelOpensTimeUpAtOnceShowsZeroThenFailsOnTheNextFrame) {
    StartHub(3, 0.3f);
    // One long frame jumps over both the low-time mark and zero. The panel opens in this frame,
    // while the failure waits for the next one, so the player sees 0 : 00 first.
    engine->Frame(0.5f);  // 0.3 → −0.2
    EXPECT_EQ(Label(hub->TimeText), "0 : 00");
    EXPECT_TRUE(Shown(hub->TimeUpDialouge));
    EXPECT_FALSE(GamePlayScript::GameComplete);

    engine->Frame(0.02f);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_TRUE(Shown(hub->failedImg));
    EXPECT_FALSE(Shown(hub->Controls));
    EXPECT_TRUE(Shown(hub->TimeUpDialouge));  // running out does not hide it
    // A failure is reported under the level number less one, 2 for level 3, in both the
    // progression and the event. Completion reports the level itself.
    EXPECT_EQ(Progressions().back(), (Call{Call::Kind::Progression, ProgressionStatus::Fail, " Level 2", {}}));
    const auto failed = Analytics::Recorder().EventsNamed("LevelFailed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].params, Json({{"LevelNo", 2}}));

    // The banner gives way to the dialog after three seconds, so the checks fall at 2.9 and 3.1.
    RunFor(2.9f);
    EXPECT_TRUE(Shown(hub->failedImg));
    EXPECT_FALSE(Shown(hub->FailDialog));
    RunFor(0.2f);
    EXPECT_FALSE(Shown(hub->failedImg));
    EXPECT_TRUE(Shown(hub->FailDialog));
    EXPECT_EQ(Analytics::Recorder().EventsNamed("LevelFailed").size(), 1u);  // the countdown fails once
}

// With a time of zero there is no earlier frame to open the panel in, so the level fails in the
// first frame after the start.
TEST_F(GamePlayScriptTest, NoTimeLeftFailsOnTheFirstRunningFrame) {
    StartHub(5, 0.0f);
    engine->Frame(0.02f);
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_TRUE(Shown(hub->failedImg));
    EXPECT_EQ(Progressions().back().name, " Level 4");
}

TEST_F(GamePlayScriptTest, TimeUpPanelOpensOncePerLowTimePhaseAndBuyingTimeEndsThePhase) {
    DatabaseManager::SetCash(500);
    // The panel opens at about ten seconds left: 10.5 less 0.4 is still above the mark, and
    // another 0.2 brings it to 9.9.
    StartHub(3, 10.5f);
    RunFor(0.4f);
    EXPECT_FALSE(Shown(hub->TimeUpDialouge));
    RunFor(0.2f);
    EXPECT_TRUE(Shown(hub->TimeUpDialouge));
    // Closing the panel by hand shows that the hub remembers having opened it; if it looked at the
    // time alone, it would open again in the next frame.
    hub->TimeUpDialouge->SetActive(false);
    RunFor(1.0f);
    EXPECT_FALSE(Shown(hub->TimeUpDialouge));  // same phase: not again

    const float before = GamePlayScript::currentTime;
    // Despite its name the purchase adds 180 seconds, and it costs 500, which is exactly the cash
    // held here, so a price equal to the cash is accepted.
    hub->Add10Minutes();
    EXPECT_EQ(DatabaseManager::GetCash(), 0);
    EXPECT_EQ(Label(hub->CashText), "0");
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, before + 180.0f);
    const auto reward = Analytics::Recorder().EventsNamed("RewardTime");
    ASSERT_EQ(reward.size(), 1u);
    EXPECT_EQ(reward[0].params["LevelNo"], 2);
    // ExtraTime carries the time left after the purchase, not the 180 seconds added.
    EXPECT_FLOAT_EQ(reward[0].params["ExtraTime"].get<float>(), before + 180.0f);
    EXPECT_EQ(Analytics::Recorder().calls.back().kind, Call::Kind::Flush);

    // Starts just above the mark so that a tenth of a second crosses it again, at 9.95.
    GamePlayScript::currentTime = 10.05f;
    RunFor(0.1f);
    EXPECT_TRUE(Shown(hub->TimeUpDialouge));  // a new phase opens it again
}

TEST_F(GamePlayScriptTest, BuyingTimeWithTooLittleCashOnlyShowsTheNoticeForOneAndAHalfSeconds) {
    // One short of the price of 500, the nearest amount that must be refused.
    DatabaseManager::SetCash(499);
    StartHub(3, 8.0f);
    engine->Frame(0.02f);
    ASSERT_TRUE(Shown(hub->TimeUpDialouge));
    const float before = GamePlayScript::currentTime;
    hub->Add10Minutes();
    EXPECT_TRUE(Shown(hub->NoCashimage));
    EXPECT_EQ(DatabaseManager::GetCash(), 499);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, before);
    EXPECT_TRUE(Shown(hub->TimeUpDialouge));
    EXPECT_TRUE(Analytics::Recorder().EventsNamed("RewardTime").empty());
    // Brackets the notice's 1.5 seconds with checks at 1.4 and 1.6.
    RunFor(1.4f);
    EXPECT_TRUE(Shown(hub->NoCashimage));
    RunFor(0.2f);
    EXPECT_FALSE(Shown(hub->NoCashimage));
}

TEST_F(GamePlayScriptTest, VideoOfferSetsTheAdCodeAndItsRewardAddsThreeMinutes) {
    StartHub(3, 9.0f);
    engine->Frame(0.02f);
    // Asking for the video sets the code but grants nothing yet; the time is added by the separate
    // reward call below.
    hub->ShowRewardedAd();
    EXPECT_EQ(Data_GP::AdType, 3);
    const float before = GamePlayScript::currentTime;
    hub->Add10MintsOnVideo();
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, before + 180.0f);
    EXPECT_FALSE(Shown(hub->TimeUpDialouge));
    EXPECT_EQ(Analytics::Recorder().EventsNamed("RewardTime").size(), 1u);
}

TEST_F(GamePlayScriptTest, CompletionPaysThousandPlusWholeSecondsAndDoubleCashPaysItAgain) {
    DatabaseManager::SetCash(20);
    StartHub(3);
    // Writing the time directly and running no frame before completion keeps the sum exact: 75.9
    // counts as 75 whole seconds, so the pay is 1000 + 75 = 1075.
    GamePlayScript::currentTime = 75.9f;
    hub->ShowGameComplete();
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(Label(hub->CashText), "1000");
    EXPECT_EQ(Label(hub->CompleteTimeText), "1 : 15");
    EXPECT_EQ(Label(hub->TotalCoinsText), "1075");
    EXPECT_EQ(DatabaseManager::GetCash(), 20 + 1075);
    EXPECT_EQ(Label(hub->TotalCashText), "1095");  // the HUD's cash shows the pay at once
    EXPECT_FALSE(Shown(hub->Controls));
    EXPECT_TRUE(Shown(hub->Stars));
    EXPECT_EQ(Progressions().back(), (Call{Call::Kind::Progression, ProgressionStatus::Complete, " Level 3", {}}));
    const auto complete = Analytics::Recorder().EventsNamed("LevelComplete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].params, Json({{"LevelNo", 3}}));

    // The doubling pays the same 1075 once more, so the cash goes from 1095 to 2170 while the
    // panel's total shows 2150.
    hub->DoubleCashReward();
    EXPECT_EQ(DatabaseManager::GetCash(), 20 + 2150);
    EXPECT_EQ(Label(hub->TotalCashText), "2170");
    EXPECT_EQ(Label(hub->TotalCoinsText), "2150");
    EXPECT_FALSE(hub->doubleCoins->IsInteractable());
    EXPECT_EQ(Analytics::Recorder().EventsNamed("DoubleCash").size(), 1u);

    RunFor(5.0f);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 75.9f);  // the countdown has stopped for good
}

// Time left beyond any real level (a driver's write, a content time of 1e10) pays at most the top
// of the range, never a wrapped negative sum; the doubling pays once however often it is asked.
TEST_F(GamePlayScriptTest, PayForAnyTimeLeftStaysInRangeAndIsDoubledOnce) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        float timeLeft;
        int startCash;
        int pay;
        int cashAfterDoubling;
    };
    // Ordinary time pays 1000 plus its seconds. 3e9 seconds is already beyond the largest int, so
    // pay and cash both stop there. NaN and negative time count as no seconds, which leaves 1000,
    // doubled to 2000.
    const Case cases[] = {
        {75.9f, 20, 1075, 20 + 2150},
        {3e9f, 0, kMax, kMax},
        {1e10f, 500, kMax, kMax},
        {std::numeric_limits<float>::infinity(), 0, kMax, kMax},
        {std::numeric_limits<float>::quiet_NaN(), 0, 1000, 2000},
        {-50.0f, 0, 1000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeLeft);
        // Gives every case a fresh engine and clean statics. The framework calls SetUp before the
        // first case and TearDown after the last, so the pairs stay balanced.
        TearDown();
        SetUp();
        PlayerPrefs::SetInt("Cash", c.startCash);
        StartHub(3);
        GamePlayScript::currentTime = c.timeLeft;
        hub->ShowGameComplete();
        EXPECT_EQ(hub->TotalCoins(), c.pay);
        // The sum is taken in 64 bits, since 500 plus the largest int would overflow in the
        // expectation itself.
        EXPECT_EQ(DatabaseManager::GetCash(), std::min<int64_t>(int64_t{c.startCash} + c.pay, kMax));
        for (int press = 0; press < 3; ++press) hub->DoubleCashReward();
        EXPECT_EQ(DatabaseManager::GetCash(), c.cashAfterDoubling);
        EXPECT_EQ(Analytics::Recorder().EventsNamed("DoubleCash").size(), 1u);
    }
}

TEST_F(GamePlayScriptTest, LevelEndStopsTheMachineSoundsAndCompletionFramesTheVehicle) {
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        TearDown();
        SetUp();
        GameObject& soundObject = engine->CreateObject("Sound");
        soundObject.AddComponent<AudioSource>();
        auto* sound = soundObject.AddComponent<SoundManager>();
        sound->completeClip = {"success"};
        sound->failedClip = {"failure"};
        // Pairs pointers to SoundManager members with names, so one loop can create the sources
        // and assign them. They loop, so a source that is silent later was stopped and did not
        // simply run out.
        for (auto [field, name] : {std::pair{&SoundManager::GameplaySound, "Music"}, {&SoundManager::DrillSound, "Drill"},
                                   {&SoundManager::CutterSound, "Cutter"}}) {
            auto* source = engine->CreateObject(name, &soundObject.GetTransform()).AddComponent<AudioSource>();
            source->clip = {name};
            source->loop = true;
            sound->*field = source;
        }
        GameObject& machineSounds = engine->CreateObject("TruckSounds");
        // The hub is never handed this object; the tag is the only thing here that marks it as a
        // machine sound.
        machineSounds.tag = "mysounds";
        GameObject& truck = engine->CreateObject("Truck");
        truck.GetTransform().SetPosition(Vec3(5.0f, 0.0f, 7.0f));
        truck.AddComponent<VehicleController>();
        BuildHub(3);
        auto* camera = engine->CreateObject("CarCam").AddComponent<DrivingCamera>();
        hub->CarCam = &camera->GetGameObject();
        hub->SuccessParticles = &engine->CreateObject("Confetti");
        hub->SuccessParticles->SetActive(false);
        engine->Frame(0.02f);
        // The drill has to be started by hand below, while the music is expected to be playing by
        // then. Without both running, the checks that they stop would prove nothing.
        hub->GameStartFun();
        sound->DrillSound->Play();
        ASSERT_TRUE(sound->GameplaySound->IsPlaying());

        if (success) {
            hub->ShowGameComplete();
        } else {
            hub->ShowGameOver();
        }
        EXPECT_FALSE(machineSounds.IsActiveSelf());
        EXPECT_FALSE(sound->GameplaySound->IsPlaying());
        EXPECT_FALSE(sound->DrillSound->IsPlaying());
        // One result sound is played, whichever way the level ended; the count does not tell which
        // clip it was.
        EXPECT_EQ(soundObject.GetComponent<AudioSource>()->OneShotCount(), 1u);
        // The vehicle is looked up on completion only. It is where the confetti is moved to, and a
        // failed level leaves it null.
        EXPECT_EQ(hub->CurrentVehicle(), success ? &truck : nullptr);
        EXPECT_EQ(Shown(hub->SuccessParticles), success);
        if (success) {
            EXPECT_EQ(hub->SuccessParticles->GetTransform().Position(), Vec3(5.0f, 0.0f, 7.0f));
            EXPECT_EQ(camera->Mode(), DrivingCameraMode::ThirdPerson);
        }
    }
}

TEST_F(GamePlayScriptTest, UnlockedLevelsGrowOnlyWhenTheHighestLevelIsFinishedAndMoreExist) {
    struct Case {
        int unlocked, level, total;
        bool skip;  // by the skip video instead of completion
        int expect;
    };
    // The count grows by one when the level equals the highest unlocked one and the total is
    // larger: 5 of 26 finished at 5 gives 6. Finishing 4 changes nothing, nor does finishing 26 of
    // 26. A total of 0 also blocks growth.
    for (const Case c : {Case{5, 5, 26, false, 6}, Case{5, 4, 26, false, 5}, Case{26, 26, 26, false, 26},
                         Case{5, 5, 0, false, 5}, Case{5, 5, 26, true, 6}, Case{5, 3, 26, true, 5},
                         Case{26, 26, 26, true, 26}}) {
        SCOPED_TRACE(testing::Message() << c.unlocked << " " << c.level << " " << c.total << " " << c.skip);
        TearDown();
        SetUp();
        PlayerPrefs::SetInt("T_Levels", c.unlocked);
        LevelSelectionScript1::totalLevelsNum = c.total;
        StartHub(c.level);
        if (c.skip) {
            hub->SkipLevelOnVideo();
            // The stored level advances even where the unlocked count does not, so skipping 26 of
            // 26 stores 27.
            EXPECT_EQ(PlayerPrefs::GetInt("C_Level"), c.level + 1);
        } else {
            hub->ShowGameComplete();
        }
        EXPECT_EQ(PlayerPrefs::GetInt("T_Levels", 1), c.expect);
    }
}

TEST_F(GamePlayScriptTest, ResultPanelsFollowTheirDelaysAndTheFinalSiteLevelShowsTheCongratulations) {
    struct Step {
        float at;  // seconds after completion
        bool banner, congrats, siteCamera, dialog;
    };
    struct Case {
        int level;
        std::vector<Step> steps;
    };
    // Level 3 shows the banner from 2 to 4 seconds, then the dialog. Level 16 shows the
    // congratulations instead from 2 seconds, adds the site camera at 4 and opens the dialog only
    // at 14, with the camera still on.
    const std::vector<Case> cases = {
        {3, {{1.9f, false, false, false, false}, {2.1f, true, false, false, false}, {3.9f, true, false, false, false},
             {4.1f, false, false, false, true}}},
        {16, {{1.9f, false, false, false, false}, {2.1f, false, true, false, false}, {3.9f, false, true, false, false},
              {4.1f, false, true, true, false}, {13.9f, false, true, true, false}, {14.1f, false, false, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        StartHub(c.level);
        hub->ShowGameComplete();
        float elapsed = 0.0f;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.at);
            // Step times count from completion, so only the difference from the last step is run.
            RunFor(s.at - elapsed);
            elapsed = s.at;
            EXPECT_EQ(Shown(hub->completeImg), s.banner);
            EXPECT_EQ(Shown(hub->congratsPanel), s.congrats);
            EXPECT_EQ(Shown(hub->RefineryCam), s.siteCamera);
            EXPECT_EQ(Shown(hub->CompleteDialog), s.dialog);
        }
        // The 52 characters take about three seconds to type, so the text is complete long before
        // the last step at 14.1.
        EXPECT_EQ(Label(hub->congratsText), c.level == 16 ? "Well done! You have completed the construction work." : "");
    }
}

TEST_F(GamePlayScriptTest, CongratulationsAreTypedAtOneLetterPerTwentiethSecond) {
    StartHub(16);
    hub->ShowGameComplete();
    // Frames of one letter's wait, so that each wait ends on the next frame.
    RunFor(2.0f, 0.05f);  // the panel opens and the first letter appears
    ASSERT_TRUE(Shown(hub->congratsPanel));
    EXPECT_EQ(Label(hub->congratsText), "W");
    // One second holds 20 waits of 0.05 s, so 20 letters join the first one and the text ends at
    // the 21st.
    RunFor(1.0f, 0.05f);
    EXPECT_EQ(Label(hub->congratsText), "Well done! You have c");
}

TEST_F(GamePlayScriptTest, PauseFreezesTheCountdownAndMutesAndResumeRestoresTheStoredVolume) {
    PlayerPrefs::SetFloat("sound", 0.7f);
    StartHub(3, 9.0f);
    engine->Frame(0.02f);
    ASSERT_TRUE(Shown(hub->TimeUpDialouge));
    // Pausing sets the time scale to zero; frames still run below, but the countdown must not
    // move.
    hub->pausebuttonclicked();
    EXPECT_TRUE(Shown(hub->PauseDialouge));
    const float frozen = GamePlayScript::currentTime;
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(GamePlayScript::currentTime, frozen);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);

    hub->ResumeGame();
    // The volume comes back from the stored setting, since pausing has overwritten the listener's
    // own value with zero.
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.7f);
    EXPECT_TRUE(Shown(hub->PauseDialouge));  // the resume button's own binding hides it
    RunFor(1.0f);
    EXPECT_NEAR(GamePlayScript::currentTime, frozen - 1.0f, 1e-3f);
}

TEST_F(GamePlayScriptTest, LeavingShowsLoadingAndChangesSceneTwoSecondsLater) {
    struct Case {
        const char* button;  // the hub method the button is bound to
        int total;           // level total known to level selection
        int storedAfter;
        const char* scene;
    };
    // Next stores level 4 in both cases, but with no level total known it goes to the main menu,
    // not to level selection. Restart and home leave the stored level at 3.
    const Case cases[] = {{"NextClicked", 26, 4, "LevelSelection"},
                          {"NextClicked", 0, 4, "MainMenu"},
                          {"RestartClicked", 26, 3, "GamePlay"},
                          {"HomeClicked", 26, 3, "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        LevelSelectionScript1::totalLevelsNum = c.total;
        StartHub(3);
        ASSERT_FALSE(CallMethod(*hub, c.button));  // as the scene's button binding calls it
        EXPECT_EQ(PlayerPrefs::GetInt("C_Level"), c.storedAfter);
        EXPECT_TRUE(Shown(hub->Loading));
        RunFor(1.9f);
        // The hub still exists at 1.9 seconds and is gone at 2.1, so the old scene lives until the
        // two-second wait ends.
        EXPECT_NE(engine->Find("/Hub"), nullptr);
        RunFor(0.2f);
        EXPECT_EQ(engine->ActiveScene().Name(), c.scene);
        EXPECT_EQ(engine->Find("/Hub"), nullptr);
        EXPECT_NE(engine->Find("/Loaded"), nullptr);
    }
}

TEST_F(GamePlayScriptTest, CountedAndReportedObjectivesCompleteTheLevelOnce) {
    StartHub(3);
    hub->TotalCount = 2;
    hub->CheckCount();
    EXPECT_EQ(Label(hub->objectsCounter), "1");
    EXPECT_FALSE(GamePlayScript::GameComplete);
    hub->CheckCount();
    EXPECT_EQ(Label(hub->objectsCounter), "2");
    EXPECT_TRUE(GamePlayScript::GameComplete);

    TearDown();
    SetUp();
    StartHub(3);
    // The tenth load completes the level, so nine must not be enough.
    for (int i = 0; i < 9; ++i) hub->SandFun();
    EXPECT_FALSE(GamePlayScript::GameComplete);
    hub->SandFun();
    EXPECT_TRUE(Shown(hub->StoneFillerBg));
    EXPECT_EQ(Analytics::Recorder().EventsNamed("LevelComplete").size(), 1u);
    // The bar is read only after some time has passed, and must then be exactly full. The extra
    // load after it must not report completion again.
    RunFor(1.2f);
    EXPECT_EQ(hub->Stonefiller->GetFillAmount(), 1.0f);
    hub->SandFun();
    EXPECT_EQ(Analytics::Recorder().EventsNamed("LevelComplete").size(), 1u);

    TearDown();
    SetUp();
    StartHub(3);
    for (int i = 0; i < 99; ++i) hub->PlantsFun();
    EXPECT_FALSE(GamePlayScript::GameComplete);
    // Each plant is worth a hundredth of the bar, so 99 of them give 0.99, compared with a
    // tolerance for float error. The hundredth completes the level.
    EXPECT_NEAR(hub->Stonefiller->GetFillAmount(), 0.99f, 1e-4f);
    hub->PlantsFun();
    EXPECT_TRUE(GamePlayScript::GameComplete);
    EXPECT_EQ(Analytics::Recorder().EventsNamed("LevelComplete").size(), 1u);
}

// A level ends once: whatever ends it first decides the result, and nothing that comes after
// pays, fails or opens a dialog again.
TEST_F(GamePlayScriptTest, TheFirstEndingWinsAndLaterEndingsAreIgnored) {
    enum class End { Complete, Fail };
    struct Case {
        End first;
        End second;
    };
    for (const Case c : {Case{End::Complete, End::Complete}, Case{End::Complete, End::Fail},
                         Case{End::Fail, End::Complete}, Case{End::Fail, End::Fail}}) {
        SCOPED_TRACE(testing::Message() << "first " << int(c.first) << " second " << int(c.second));
        TearDown();
        SetUp();
        LevelSelectionScript1::totalLevelsNum = 26;
        PlayerPrefs::SetInt("T_Levels", 3);
        StartHub(3, 100.0f);
        auto end = [&](End e) { e == End::Complete ? hub->ShowGameComplete() : hub->ShowGameOver(); };
        end(c.first);
        // The second ending arrives while the first one's banner and dialog are still pending, and
        // the 15 seconds after it outlast those delays, so a late second dialog would show up.
        RunFor(0.5f);
        end(c.second);
        RunFor(15.0f);
        const bool won = c.first == End::Complete;
        // The countdown has not run before the ending, so a win pays 1000 plus the full 100
        // seconds; a loss leaves the cash at zero.
        EXPECT_EQ(DatabaseManager::GetCash(), won ? 1100 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("T_Levels"), won ? 4 : 3);
        EXPECT_EQ(Analytics::Recorder().EventsNamed("LevelComplete").size(), won ? 1u : 0u);
        EXPECT_EQ(Analytics::Recorder().EventsNamed("LevelFailed").size(), won ? 0u : 1u);
        EXPECT_EQ(Shown(hub->CompleteDialog), won);
        EXPECT_EQ(Shown(hub->FailDialog), !won);
        EXPECT_EQ(Shown(hub->Stars), won);
    }
}

// After the level has ended the time-up panel may still be on screen; its buttons do nothing.
TEST_F(GamePlayScriptTest, TimeUpPanelButtonsDoNothingOnceTheLevelHasEnded) {
    enum class End { TimeOut, Complete };
    for (const End end : {End::TimeOut, End::Complete}) {
        SCOPED_TRACE(end == End::TimeOut ? "time-out" : "complete");
        TearDown();
        SetUp();
        // Enough cash to buy time even before the level pays, so a refusal below comes from the
        // ended level and not from a lack of money.
        DatabaseManager::SetCash(1000);
        StartHub(3, 5.0f);
        engine->Frame(0.02f);
        ASSERT_TRUE(Shown(hub->TimeUpDialouge));
        if (end == End::TimeOut) {
            // One frame has already passed, so 5.1 seconds is enough to use up what is left of the
            // five and fail the level.
            RunFor(5.1f);
        } else {
            hub->ShowGameComplete();
        }
        ASSERT_TRUE(GamePlayScript::GameComplete);
        // Read after the ending, because completion itself pays cash.
        const int cash = DatabaseManager::GetCash();
        const float time = GamePlayScript::currentTime;
        // Cleared so that a request for the video, which sets 3, could be noticed.
        Data_GP::AdType = 0;

        hub->Add10Minutes();
        hub->ShowRewardedAd();
        hub->ShowTimeUpGameOver();
        RunFor(15.0f);
        EXPECT_EQ(DatabaseManager::GetCash(), cash);
        EXPECT_FLOAT_EQ(GamePlayScript::currentTime, time);
        EXPECT_EQ(Data_GP::AdType, 0);
        EXPECT_TRUE(Analytics::Recorder().EventsNamed("RewardTime").empty());
        EXPECT_EQ(Analytics::Recorder().EventsNamed("LevelFailed").size(), end == End::TimeOut ? 1u : 0u);
        EXPECT_EQ(Shown(hub->FailDialog), end == End::TimeOut);
        EXPECT_EQ(Shown(hub->CompleteDialog), end == End::Complete);
    }
}

// A damaged or edited store may hold any number as the level; none of them may overflow.
TEST_F(GamePlayScriptTest, StoredLevelNumbersAtTheEndsOfTheIntegerRangeAreReadSafely) {
    // Each of these lies outside levels 1 to 26 and starts with no time, while the label still
    // shows the stored number unchanged.
    for (const int level : {std::numeric_limits<int>::min(), -1, 0, 27, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(level);
        TearDown();
        SetUp();
        StartHub(level);
        EXPECT_FLOAT_EQ(GamePlayScript::currentTime, 0.0f);
        EXPECT_EQ(Label(hub->levelText), "Level " + std::to_string(level));
        hub->NextClicked();
        const int next = PlayerPrefs::GetInt("C_Level");
        // Next adds one except at the largest int, where it keeps the number. The condition also
        // keeps this line from computing the overflowing sum.
        EXPECT_EQ(next, level == std::numeric_limits<int>::max() ? level : level + 1);
    }
}

/// Counts the raises it hears.
class UnlockListener final : public Behaviour {
public:
    // Raised by the handler a test subscribes; the class does not subscribe itself.
    int heard = 0;
};
GB_REGISTER(UnlockListener);

TEST_F(GamePlayScriptTest, VideoUnlockStoresTheMachineAndTellsLiveSubscribersOnly) {
    StartHub(3);
    hub->WatchVideoPanel->SetActive(true);
    auto* listener = engine->CreateObject("Slot").AddComponent<UnlockListener>();
    auto* gone = engine->CreateObject("GoneSlot").AddComponent<UnlockListener>();
    // The first argument ties the handler to an owner. The handler for the second object captures
    // a raw pointer, so it must not be called once that object has been destroyed.
    GamePlayScript::OnProWatchVideoVehicle.Subscribe(*listener, [listener] { ++listener->heard; });
    GamePlayScript::OnProWatchVideoVehicle.Subscribe(*gone, [gone] { ++gone->heard; });
    engine->Destroy(gone->GetGameObject());
    engine->Frame(0.02f);

    // One video writes two keys, closes the offer and raises the event once, within the call and
    // without a frame.
    hub->UnlockVehicleOnRewardedVideo();
    EXPECT_EQ(PlayerPrefs::GetInt("Vehicle5Status"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Vehicle6Pro"), 1);
    EXPECT_FALSE(Shown(hub->WatchVideoPanel));
    EXPECT_EQ(listener->heard, 1);

    GamePlayScript::OnProWatchVideoVehicle.Unsubscribe(*listener);
    // Removing the live listener leaves none, which shows that the destroyed one no longer counts
    // as a subscriber either.
    EXPECT_FALSE(GamePlayScript::OnProWatchVideoVehicle.HasSubscribers());
    hub->UnlockVehicleOnRewardedVideo();
    EXPECT_EQ(listener->heard, 1);
}

}  // namespace
}  // namespace gb
