#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/Ads.hpp"
#include "engine/services/Ping.hpp"
#include "game/monetisation/AdsIds_GP.hpp"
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
        Ping::SetStarter([](const std::string&) { return std::make_unique<QuickPing>(); });
        Ads::Recorder(AdNetwork::MobileAds).interstitialReady = true;
    }
    /// Interstitials the first network has shown since the last call.
    int Shown() {
        auto& calls = Ads::Recorder(AdNetwork::MobileAds).calls;
        const int n = static_cast<int>(std::count(calls.begin(), calls.end(), "show interstitial"));
        calls.clear();
        return n;
    }
};

TEST_F(AdPlacementSceneTest, MenuAndSelectionShowTheirInterstitialsExceptTheFirstMenuOfARun) {
    Load("MainMenu");
    Frames(2);  // the probe answers on the next frame
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(AdsIds_GP::adsCount, 1);
    Load("LevelSelection");
    Frames(2);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(AdsIds_GP::adsCount, 2);
    Load("MainMenu");
    Frames(2);
    EXPECT_EQ(Shown(), 1);
    // One set of ad services for the whole run.
    EXPECT_EQ(engine.FindObjectsOfType<CheckInternetPing_GP>(true).size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<EventTracker>(true).size(), 1u);
    EXPECT_NE(EventTracker::instance.Get(), nullptr);
}

}  // namespace
}  // namespace gb
