#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/services/Ads.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/Ping.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/frontend/LevelSelectionScript1.hpp"
#include "game/monetisation/AdsIds_GP.hpp"
#include "game/monetisation/MobileAdsNet_GP.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/monetisation/CheckInternetPing_GP.hpp"
#include "game/monetisation/EventTracker.hpp"
#include "game/monetisation/RewardedAdsController.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

/// A network that answers every probe at once, 10 ms.
struct QuickPing final : Ping {
    bool IsDone() const override { return true; }
    int Time() const override { return 10; }
};

/// The game's scenes with their interstitial placements, the first network's interstitial
/// always loaded and the other services without ads.
class AdPlacementSceneTest : public test::FrontEndScenes {
protected:
    void SetUp() override {
        FrontEndScenes::SetUp();
        PlayerPrefs::SetInt("Privacy", 1);  // the probe sends only once the player has agreed
        Ping::SetStarter([](const std::string&) { return std::make_unique<QuickPing>(); });
        Ads::Recorder(AdNetwork::MobileAds).interstitialReady = true;
    }
    /// Interstitials the first network has shown since the last call.
    int Interstitials() {
        auto& calls = Ads::Recorder(AdNetwork::MobileAds).calls;
        const int n = static_cast<int>(std::count(calls.begin(), calls.end(), "show interstitial"));
        calls.clear();
        return n;
    }
};

TEST_F(AdPlacementSceneTest, MenuAndSelectionShowTheirInterstitialsExceptTheFirstMenuOfARun) {
    Load("MainMenu");
    Frames(2);  // the probe answers on the next frame
    EXPECT_EQ(Interstitials(), 0);
    EXPECT_EQ(AdsIds_GP::adsCount, 1);
    Load("LevelSelection");
    Frames(2);
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(AdsIds_GP::adsCount, 2);
    Load("MainMenu");
    Frames(2);
    EXPECT_EQ(Interstitials(), 1);
    // One set of ad services for the whole run.
    EXPECT_EQ(engine.FindObjectsOfType<CheckInternetPing_GP>(true).size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<EventTracker>(true).size(), 1u);
    EXPECT_NE(EventTracker::instance.Get(), nullptr);
}

/// Level 3 of the real gameplay scene, its third level unlocked and its countdown running.
void StartLevel3(Engine& engine) {
    PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, 3);
    PlayerPrefs::SetInt(StoredKeys::kUnlockedLevels, 3);
    LevelSelectionScript1::totalLevelsNum = 26;
    ASSERT_FALSE(engine.LoadSceneNow("GamePlay"));
    engine.RunFrames(2, 1.0f / 60.0f);
    GamePlayScript::instance->GameStartFun();
}

TEST_F(AdPlacementSceneTest, PauseAndLevelEndShowTheirInterstitials) {
    StartLevel3(engine);
    EXPECT_EQ(Interstitials(), 0);  // the banner is up, no interstitial
    EXPECT_NE(engine.Find(std::string("/") + MobileAdsNet_GP::kBannerName), nullptr);
    ASSERT_TRUE(Press("/Canvas/PauseButton"));
    Frames(2);
    EXPECT_EQ(Interstitials(), 1);
    ASSERT_TRUE(Press("/Canvas/PauseDialouge/Panel/ResumeButton"));
    GamePlayScript::instance->ShowGameOver();
    Seconds(4.0f);
    ASSERT_TRUE(Shown("/Canvas/FailDialog"));
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AdsShow"), 1);
}

TEST_F(AdPlacementSceneTest, TheBannerStripOverlapsNoControlOfTheHub) {
    StartLevel3(engine);
    const UiRect banner = RectTransform::ComputeRect(Object(std::string("/") + MobileAdsNet_GP::kBannerName + "/Strip"));
    ASSERT_GT(banner.w * banner.h, 0.0f);
    std::vector<GameObject*> controls;
    for (Selectable* s : engine.FindObjectsOfType<Selectable>(true)) controls.push_back(&s->GetGameObject());
    for (PointerEvents* p : engine.FindObjectsOfType<PointerEvents>(true)) controls.push_back(&p->GetGameObject());
    ASSERT_GT(controls.size(), 20u);  // every control group of every machine, shown or not
    for (GameObject* control : controls) {
        const UiRect r = RectTransform::ComputeRect(*control);
        const bool overlaps = r.x < banner.x + banner.w && banner.x < r.x + r.w && r.y < banner.y + banner.h && banner.y < r.y + r.h;
        EXPECT_FALSE(overlaps) << control->name << " at " << r.x << ", " << r.y << " size " << r.w << " x " << r.h;
    }
}

// The house lines of the strip rotate; none of them offers the free mode where the player
// already is in it, nor play without a clock while a countdown runs.
TEST_F(AdPlacementSceneTest, TheBannerStripsHouseLinesFitTheSceneTheyStandIn) {
    auto lines = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < 6; ++i) {
            out.push_back(TextOf(std::string("/") + MobileAdsNet_GP::kBannerName + "/Strip/Text"));
            MobileAdsNet_GP::RequestBanner();
            Frames(1);
        }
        return out;
    };
    StartLevel3(engine);
    const std::vector<std::string> level = lines();
    Load("FreeMode");
    Frames(2);
    const std::vector<std::string> freeMode = lines();
    for (const auto& [where, shown] : {std::pair{"level 3", level}, std::pair{"free mode", freeMode}}) {
        EXPECT_GT(std::set<std::string>(shown.begin(), shown.end()).size(), 1u) << where;
        for (const std::string& line : shown) {
            EXPECT_EQ(line.find("Free mode"), std::string::npos) << where << ": " << line;
            EXPECT_EQ(line.find("no clock"), std::string::npos) << where << ": " << line;
        }
    }
}

TEST_F(AdPlacementSceneTest, TheNativeCardBesideThePausePanelFillsOnTheNextFrame) {
    StartLevel3(engine);
    ASSERT_TRUE(Press("/Canvas/PauseButton"));
    const std::string card = "/Canvas/PauseDialouge/NativeAdPanel/Card";
    EXPECT_FALSE(Shown(card));
    Frames(1);
    ASSERT_TRUE(Shown(card));
    EXPECT_EQ(TextOf(card + "/Headline"), "Try the pro machines");
    ASSERT_TRUE(Press(card + "/Action"));
    EXPECT_EQ(Analytics::Recorder().EventsNamed("NativeAdClicked").size(), 1u);
}

TEST_F(AdPlacementSceneTest, TheSkipAndUnlockVideoButtonsGrantOnlyAWatchedVideo) {
    StartLevel3(engine);
    RecordingAds& network = Ads::Recorder(AdNetwork::MobileAds);
    network.rewardedReady = true;

    // Unlocking the level's pro machine, offered during play.
    Object("/Canvas/WatchVideoPanel").SetActive(true);
    ASSERT_TRUE(Press("/Canvas/WatchVideoPanel/Panel/WatchButton"));
    network.End(AdResult::Skipped);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::VehicleStatus(5)), 0);
    ASSERT_TRUE(Press("/Canvas/WatchVideoPanel/Panel/WatchButton"));
    network.End(AdResult::Finished);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::VehicleStatus(5)), 1);
    EXPECT_FALSE(Shown("/Canvas/WatchVideoPanel"));

    // Skipping the failed level: the next level opens and is chosen on the strip.
    GamePlayScript::instance->ShowGameOver();
    Seconds(4.0f);
    ASSERT_TRUE(Press("/Canvas/FailDialog/Panel/SkipButton"));
    network.End(AdResult::Skipped);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::kUnlockedLevels), 3);
    ASSERT_TRUE(Press("/Canvas/FailDialog/Panel/SkipButton"));
    network.End(AdResult::Finished);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::kUnlockedLevels), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredKeys::kCurrentLevel), 4);
    Seconds(3.0f);
    EXPECT_EQ(SceneName(), "LevelSelection");
}

}  // namespace
}  // namespace gb
