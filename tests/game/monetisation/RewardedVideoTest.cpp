/*
 * Follows a rewarded video from the request to the reward. A request stores a reward code in
 * Data_GP::AdType and shows the video on an ad service, and a finished video pays whatever that
 * code stands for. The services are recorders, so a test decides which are ready and how a video
 * ends. The code, the cash and the level time are shared state that outlives a single reward, so
 * the tests compare values before and after each step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/media/AudioListener.hpp"
#include "engine/services/Ads.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/HubFixture.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/frontend/MainMenuScript.hpp"
#include "game/frontend/StoreScript.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "game/monetisation/PartnerAdsNet_GP.hpp"
#include "game/monetisation/RewardedAdsController.hpp"
#include "game/monetisation/Test_AdsCaller.hpp"
#include "game/monetisation/VideoNotice.hpp"
#include "game/monetisation/VideoOfferPanel.hpp"

namespace gb {
namespace {

/// A level-play hub next to the other screens that grant rewards, each registered as its
/// screen's instance, and a registered controller; every ad service starts with nothing ready.
class RewardedVideoTest : public test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The base SetUp has to run first, and the screens must be registered before a test grants
        // a reward that reaches them.
        StartHub(3, 120.0f);
        menu = engine->CreateObject("Menu").AddComponent<MainMenuScript>();
        MainMenuScript::instance = menu;
        garage = engine->CreateObject("Garage").AddComponent<VehicleSelectionScript>();
        VehicleSelectionScript::instance = garage;
        store = engine->CreateObject("Store").AddComponent<StoreScript>();
        // The two lists go together by index: entry 0 needs one video and pays 700, the amount
        // expected of code 6.
        store->numberOfvideo = {1};
        store->reward = {700};
        StoreScript::instance = store;
        engine->CreateObject("Ads").AddComponent<RewardedAdsController>();
        offer = engine->CreateObject("Offer").AddComponent<VideoOfferPanel>();
        RunFor(0.1f);
    }

    // Returns the recorder itself, so assigning to the result resets that service.
    static RecordingAds& Network(AdNetwork n) { return Ads::Recorder(n); }

    MainMenuScript* menu = nullptr;
    VehicleSelectionScript* garage = nullptr;
    StoreScript* store = nullptr;
    VideoOfferPanel* offer = nullptr;
};

TEST_F(RewardedVideoTest, EachRewardCodeGrantsItsRewardAndOtherCodesNothing) {
    struct Case {
        int code;
        int cash;                           // expected change of the stored cash
        std::function<bool()> granted;      // the non-cash effect, when there is one
    };
    // Code 3 is compared with this starting time exactly. That works because no frame runs inside
    // the loop and the codes before it leave the time alone.
    const float time = GamePlayScript::currentTime;
    const Case cases[] = {
        {0, 0, nullptr},
        {2, 1000, nullptr},
        {3, 0, [&] { return GamePlayScript::currentTime == time + GamePlayScript::kExtraTimeSeconds; }},
        {5, 500, nullptr},
        {6, 700, nullptr},  // the one video the offer needs
        {7, 500, nullptr},
        {8, 500, nullptr},
        {9, 1000, nullptr},
        {10, 0, [] { return PlayerPrefs::GetInt(StoredKeys::VehicleStatus(5)) == 1; }},
        {13, 300, nullptr},
        {1, 0, nullptr},
        {4, 0, nullptr},
        {14, 0, nullptr},
        {-3, 0, nullptr},
    };
    // The amount that code 13 is expected to pay.
    menu->coinsForDoubleReward = 300;
    for (const Case& c : cases) {
        const float before = GamePlayScript::currentTime;
        // Rewards pile up from case to case, so each case takes its own starting cash.
        const int cash = DatabaseManager::GetCash();
        Data_GP::AdType = c.code;
        Data_GP::RewardedAdWatched();
        EXPECT_EQ(DatabaseManager::GetCash() - cash, c.cash) << "code " << c.code;
        if (c.granted) {
            EXPECT_TRUE(c.granted()) << "code " << c.code;
        }
        if (c.code != 3) {
            EXPECT_EQ(GamePlayScript::currentTime, before) << "code " << c.code;
        }
        EXPECT_EQ(Data_GP::AdType, c.code);  // the code is kept after its reward
    }
}

TEST_F(RewardedVideoTest, LevelEndCodesDoubleTheCashAndSkipTheLevel) {
    // The level has to be complete before code 11 is granted, since it pays the level's
    // TotalCoins() on top of the stored cash. The check that this total is above zero keeps an
    // unpaid reward from passing as 0 = 0.
    hub->ShowGameComplete();
    RunFor(0.1f);
    const int cash = DatabaseManager::GetCash();
    Data_GP::AdType = 11;
    Data_GP::RewardedAdWatched();
    EXPECT_GT(hub->TotalCoins(), 0);
    EXPECT_EQ(DatabaseManager::GetCash(), cash + hub->TotalCoins());

    const int level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    Data_GP::AdType = 12;
    Data_GP::RewardedAdWatched();
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::kCurrentLevel), level + 1);
}

TEST_F(RewardedVideoTest, ServicesAreAskedInOrderAndOnlyAFinishedVideoGrants) {
    struct Case {
        bool mobile, engineAds, partner;
        int shownBy;  // network index, -1: none
    };
    // Each case takes away the service that won the one before it, which gives the order
    // MobileAds, EngineAds, PartnerAds. The case with no service comes last, so its notice cannot
    // be found by a later one.
    for (const Case c : {Case{true, true, true, 0}, Case{false, true, true, 1}, Case{false, false, true, 2},
                         Case{false, false, false, -1}}) {
        // A fresh recorder drops the calls of the previous case, which would otherwise count as
        // shown again.
        for (int n = 0; n < kAdNetworkCount; ++n) Network(static_cast<AdNetwork>(n)) = RecordingAds{};
        Network(AdNetwork::MobileAds).rewardedReady = c.mobile;
        Network(AdNetwork::EngineAds).rewardedReady = c.engineAds;
        Network(AdNetwork::PartnerAds).rewardedReady = c.partner;
        const int cash = DatabaseManager::GetCash();

        offer->RewardedAd(7);
        for (int n = 0; n < kAdNetworkCount; ++n) {
            const auto& calls = Network(static_cast<AdNetwork>(n)).calls;
            // Looks for this one entry anywhere in the list, so other recorded calls do not
            // matter.
            const bool shown = std::find(calls.begin(), calls.end(), "show rewarded") != calls.end();
            EXPECT_EQ(shown, n == c.shownBy) << "network " << n << " shown by " << c.shownBy;
        }
        EXPECT_EQ(engine->Find(VideoNotice::kObjectName) != nullptr, c.shownBy < 0);
        if (c.shownBy < 0) {
            EXPECT_EQ(DatabaseManager::GetCash(), cash);
            // The code is stored even when no video could be shown.
            EXPECT_EQ(Data_GP::AdType, 7);
            continue;
        }
        RecordingAds& shown = Network(static_cast<AdNetwork>(c.shownBy));
        shown.End(AdResult::Skipped);
        EXPECT_EQ(DatabaseManager::GetCash(), cash) << "a skipped video grants nothing";

        // A skipped video uses up its request, so the offer asks again. The service is still ready
        // and the same code 7 now pays 500.
        offer->RewardedAd(7);
        shown.End(AdResult::Finished);
        EXPECT_EQ(DatabaseManager::GetCash(), cash + 500);
    }
}

TEST_F(RewardedVideoTest, TheCodeIsSetBeforeTheVideoIsAskedFor) {
    // A service that reports the end before Show returns: the finished video must grant the
    // code just asked for, never the previous one.
    struct AtOnce final : AdService {
        bool IsReady(AdFormat) override { return true; }
        // Calls back inside Show, so the reward is granted before the caller's next line runs.
        void Show(AdFormat, std::function<void(AdResult)> done) override { done(AdResult::Finished); }
    } atOnce;
    // The registry is given the address of a local object, so the null at the end of the test must
    // put the default back before that object goes away.
    Ads::Set(AdNetwork::EngineAds, &atOnce);
    // A leftover code worth 1000. If the new code were set only after Show, the cash check below
    // would see that amount.
    Data_GP::AdType = 9;
    const int cash = DatabaseManager::GetCash();
    offer->RewardedAd();
    EXPECT_EQ(DatabaseManager::GetCash(), cash);
    // Asking without an argument stores code 0, which grants nothing.
    EXPECT_EQ(Data_GP::AdType, 0);
    offer->WatchVideoToUnlockVehicle();
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::VehicleStatus(5)), 1);
    EXPECT_EQ(DatabaseManager::GetCash(), cash);
    Ads::Set(AdNetwork::EngineAds, nullptr);
}

TEST_F(RewardedVideoTest, TheThirdNetworksEventsGrantMuteRestoreAndRetryAsTheySay) {
    // 0.4 differs from both silence and full volume, so restoring the stored setting can be told
    // from plain unmuting.
    PlayerPrefs::SetFloat(StoredKeys::kSound, 0.4f);
    Data_GP::AdType = 7;
    const int cash = DatabaseManager::GetCash();
    struct Case {
        const char* ev;
        int cash;      // granted
        float volume;  // master volume after it
    };
    // The rows run in order and the volume carries over from one to the next. The two malformed
    // approvals therefore expect the 1.0 left by the valid one. The 5 in the event is not the
    // amount paid: code 7 decides that, and it pays 500.
    const Case cases[] = {
        {"VIDEOBEGAN", 0, 0.0f},
        {"REWARDAPPROVEDINFO|5|coins", 500, 1.0f},
        {"REWARDAPPROVEDINFO|5", 0, 1.0f},       // no currency: nothing
        {"REWARDAPPROVEDINFO|many|coins", 0, 1.0f},  // not a number: nothing
        {"HIDDENINTER", 0, 0.4f},                // the player's own volume
        {"DISPLAYEDINTER", 0, 0.0f},
        {"VIDEOSTOPPED", 0, 0.4f},
        {"LOADEDINTER", 0, 0.4f},
    };
    for (const Case& c : cases) {
        const int before = DatabaseManager::GetCash();
        PartnerAdsNet_GP::onPartnerAdsEventReceived(c.ev);
        EXPECT_EQ(DatabaseManager::GetCash() - before, c.cash) << c.ev;
        EXPECT_FLOAT_EQ(AudioListener::Volume(), c.volume) << c.ev;
    }
    EXPECT_EQ(DatabaseManager::GetCash(), cash + 500);

    // Outside the menu scene, failed loads are retried a hundred times and no more.
    for (int i = 0; i < 101; ++i) PartnerAdsNet_GP::onPartnerAdsEventReceived("LOADFAILED");
    // The 101st failure is neither counted nor answered with another load.
    EXPECT_EQ(PartnerAdsNet_GP::count, 100);
    EXPECT_EQ(PartnerAdsNet_GP::rewardedLoads, 101);  // the approval's reload and 100 retries

    // The event below is the one that paid 500 earlier, so only this setting can stop it.
    RemoteSettings::Set({{"InternetReachable", false}});
    PartnerAdsNet_GP::onPartnerAdsEventReceived("REWARDAPPROVEDINFO|5|coins");
    EXPECT_EQ(DatabaseManager::GetCash(), cash + 500);  // offline: ignored
}

TEST_F(RewardedVideoTest, TheTestPanelShowsEachServiceDirectlyAndOnlyItsEngineVideoGrantsNothing) {
    // Everything is ready on every network, so only the pressed button can decide which one shows.
    for (int n = 0; n < kAdNetworkCount; ++n) {
        Network(static_cast<AdNetwork>(n)).rewardedReady = true;
        Network(static_cast<AdNetwork>(n)).interstitialReady = true;
    }
    auto* panel = engine->CreateObject("AdTest").AddComponent<Test_AdsCaller>();
    struct Case {
        void (Test_AdsCaller::*button)();
        AdNetwork network;
        const char* shown;
        int cash;  // granted when the ad runs to the end, with code 2 set
    };
    // Code 2 would pay 1000 after any of these ads. The interstitials must not trigger it, and
    // neither does the panel's engine video, although it is a rewarded one.
    const Case cases[] = {
        {&Test_AdsCaller::MobileAdsInterstitial, AdNetwork::MobileAds, "show interstitial", 0},
        {&Test_AdsCaller::MobileAdsRewardedVideo, AdNetwork::MobileAds, "show rewarded", 1000},
        {&Test_AdsCaller::ShowEngineAds, AdNetwork::EngineAds, "show interstitial", 0},
        {&Test_AdsCaller::ShowEngineAdsRewarded, AdNetwork::EngineAds, "show rewarded", 0},
        {&Test_AdsCaller::ShowPartnerAdsInterstitial, AdNetwork::PartnerAds, "show interstitial", 0},
        {&Test_AdsCaller::ShowPartnerAdsRewarded, AdNetwork::PartnerAds, "show rewarded", 1000},
    };
    Data_GP::AdType = 2;  // the menu's code stays set after its reward
    for (const Case& c : cases) {
        // Clears only the calls. The ready flags must stay set for the next button.
        for (int n = 0; n < kAdNetworkCount; ++n) Network(static_cast<AdNetwork>(n)).calls.clear();
        const int cash = DatabaseManager::GetCash();
        (panel->*c.button)();
        for (int n = 0; n < kAdNetworkCount; ++n) {
            const auto& calls = Network(static_cast<AdNetwork>(n)).calls;
            const bool shown = std::find(calls.begin(), calls.end(), c.shown) != calls.end();
            EXPECT_EQ(shown, static_cast<AdNetwork>(n) == c.network) << c.shown << " on network " << n;
        }
        Network(c.network).End(AdResult::Finished);
        EXPECT_EQ(DatabaseManager::GetCash() - cash, c.cash) << c.shown << " on network " << static_cast<int>(c.network);
    }
}

}  // namespace
}  // namespace gb
