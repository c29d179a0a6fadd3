/*
 * Checks when interstitial placements ask the ad networks for an ad and how remote settings steer
 * them. Values put into RemoteSettings take effect through AdsIds_GP::ReadRemoteValues, which
 * fills the statics the placements use; enabling an Adscaller_GP then runs its attempt, and the
 * recorder of each network keeps the calls made. Those statics and recorders are shared by the
 * whole process, so tests set or reset what they rely on before each attempt. The last test covers
 * the banner's size and place instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Debug.hpp"
#include "engine/services/Ads.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "game/monetisation/Adscaller_GP.hpp"
#include "game/monetisation/AdsIds_GP.hpp"
#include "game/monetisation/MobileAdsNet_GP.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Screen.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

class AdPlacementTest : public test::FrontEndScenes {
protected:
    void SetUp() override {
        FrontEndScenes::SetUp();
        AdsIds_GP::AdsStatus = true;  // as the shipped remote settings have it
        PlayerPrefs::SetInt("Privacy", 1);
    }
};

/// The interstitial calls a game-end placement makes, as "<network> <call>", with nothing ready.
std::vector<std::string> GameEndAttempt(Engine& engine) {
    // A fresh recorder drops both the calls and the readiness left by an earlier attempt, so the
    // counts belong to this one alone.
    for (int n = 0; n < kAdNetworkCount; ++n) Ads::Recorder(static_cast<AdNetwork>(n)) = RecordingAds{};
    AdsIds_GP::ReadRemoteValues();
    GameObject& object = engine.CreateObject("Placement");
    // Adding the component to an active object would run the attempt at once, before adLocation is
    // set to GameEnd.
    object.SetActive(false);
    object.AddComponent<Adscaller_GP>()->adLocation = Adscaller_GP::AdLocation::GameEnd;
    object.SetActive(true);  // enabling the placement runs its attempt
    std::vector<std::string> calls;
    // Indexed by the AdNetwork value, so the order must match the enum and there must be a name
    // for each network. The result is grouped by network, not by time, which is why callers count
    // calls and do not compare their order.
    const char* names[] = {"mobile", "engine", "partner"};
    for (int n = 0; n < kAdNetworkCount; ++n) {
        for (const std::string& c : Ads::Recorder(static_cast<AdNetwork>(n)).calls) calls.push_back(std::string(names[n]) + " " + c);
    }
    return calls;
}

TEST_F(AdPlacementTest, GameEndTriesTheServicesInTheRemotePriorityOrder) {
    struct Case {
        std::vector<int> priorities;
        size_t mobileAsks, engineAsks;
    };
    // With nothing ready, no attempt ends in a shown ad, so the counts reveal how far the order
    // was followed. Four 2s ask the engine's network four times, and four 3s ask neither of the
    // two counted networks. The row holding a 7 expects one mobile ask, one fewer than the default
    // row.
    for (const Case& c : {Case{{0, 1, 2, 3}, 2, 1}, Case{{2, 0, 7, 1}, 1, 1}, Case{{3, 3, 3, 3}, 0, 0}, Case{{2, 2, 2, 2}, 0, 4}}) {
        RemoteSettings::Set({{"AdPriority0", c.priorities[0]}, {"AdPriority1", c.priorities[1]},
                             {"AdPriority2", c.priorities[2]}, {"AdPriority3", c.priorities[3]}});
        const auto calls = GameEndAttempt(engine);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "mobile ready interstitial"), c.mobileAsks) << c.priorities[0];
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "engine ready interstitial"), c.engineAsks) << c.priorities[0];
    }
}

TEST_F(AdPlacementTest, ABrokenOverrideFileLogsOneLineAndKeepsTheDefaults) {
    // The process id keeps test processes running side by side out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("gb-remote-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "shipped.json") << R"({"AdPriority0": 0, "AdPriority1": 1, "AdPriority2": 2, "AdPriority3": 3})";
    // Cut off after the comma, so it cannot be parsed. Its one readable entry would put 2 first in
    // the order, which the counts below would reveal.
    std::ofstream(dir / "override.json") << R"({"AdPriority0": 2, )";
    const std::string warnings = RemoteSettings::Load((dir / "shipped.json").string(), (dir / "override.json").string());
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1);
    EXPECT_NE(warnings.find("override.json"), std::string::npos) << warnings;
    const auto calls = GameEndAttempt(engine);
    // The default order (first network twice, then the engine's), not the broken file's.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "mobile ready interstitial"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "engine ready interstitial"), 1);

    // Valid JSON this time, but an array where an object of named values is needed, so it must be
    // refused with a different message.
    std::ofstream(dir / "override.json") << R"([1, 2])";
    EXPECT_NE(RemoteSettings::Load("", (dir / "override.json").string()).find("JSON object"), std::string::npos);
    EXPECT_EQ(RemoteSettings::GetInt("AdPriority0", 0), 0);
    // The checks above are all EXPECTs, which let the test go on after a failure, so the directory
    // is removed even then.
    std::filesystem::remove_all(dir);
}

TEST_F(AdPlacementTest, WithAdsStatusOffNoPlacementAsksForOrShowsAnInterstitial) {
    RemoteSettings::Set({{"Ads_Status", false}});
    for (const auto place : {Adscaller_GP::AdLocation::MainMenu, Adscaller_GP::AdLocation::Selection,
                             Adscaller_GP::AdLocation::Pause, Adscaller_GP::AdLocation::GameEnd}) {
        AdsIds_GP::adsCount = 1;  // past the first main menu
        for (int n = 0; n < kAdNetworkCount; ++n) {
            Ads::Recorder(static_cast<AdNetwork>(n)) = RecordingAds{};
            // Every network has an ad ready, so only the switch can keep the placements quiet.
            Ads::Recorder(static_cast<AdNetwork>(n)).interstitialReady = true;
        }
        AdsIds_GP::ReadRemoteValues();
        GameObject& object = engine.CreateObject("Placement");
        object.SetActive(false);
        object.AddComponent<Adscaller_GP>()->adLocation = place;
        object.SetActive(true);
        // Gives a call put off until the next frame the chance to show up.
        engine.Frame(1.0f / 60.0f);
        for (int n = 0; n < kAdNetworkCount; ++n) {
            // No calls at all means that even the question whether an ad is ready is not asked.
            EXPECT_TRUE(Ads::Recorder(static_cast<AdNetwork>(n)).calls.empty()) << static_cast<int>(place) << " " << n;
        }
    }
}

TEST_F(AdPlacementTest, FirstMainMenuShowsNothingAndAShownInterstitialResetsTheCount) {
    Ads::Recorder(AdNetwork::MobileAds).interstitialReady = true;
    auto* menu = engine.CreateObject("Menu").AddComponent<Adscaller_GP>();  // enabled: its attempt runs
    EXPECT_EQ(AdsIds_GP::adsCount, 1);
    EXPECT_TRUE(Ads::Recorder(AdNetwork::MobileAds).calls.empty());
    // The count is now 1, so the same placement is past the first menu and the second attempt
    // shows its ad.
    menu->AdsCall();
    EXPECT_EQ(Ads::Recorder(AdNetwork::MobileAds).calls.back(), "show interstitial");

    AdsIds_GP::AdsStatus = false;  // the class default, which an offline start keeps
    // The values for priority and status differ from the defaults on purpose: if the offline
    // branch read them, the priority would be 2 and the status true.
    RemoteSettings::Set({{"InternetReachable", false}, {"AdPriority0", 2}, {"Ads_Status", true}});
    AdsIds_GP::ReadRemoteValues();  // offline: defaults, switches off
    EXPECT_EQ(AdsIds_GP::AdPriority0, 0);
    EXPECT_FALSE(AdsIds_GP::AdsStatus);
}

TEST_F(AdPlacementTest, TheBannerTakesItsSizeAndPlaceFromTheSettings) {
    Screen::Set(1080, 1920, 2.625f);
    Debug::ClearLines();
    // 1080 pixels at a density of 2.625 are 411.4 units, cut to 411.
    EXPECT_EQ(MobileAdsNet_GP::BannerSizeFor(BannerSize::Adaptive).x, 411.0f);
    EXPECT_NE(std::find(Debug::Lines().begin(), Debug::Lines().end(), "requesting width: 411"), Debug::Lines().end());

    Screen::Set(1280, 720, 1.0f);
    // Position and size are statics, set before the request so that the strip is laid out from
    // them.
    MobileAdsNet_GP::adPosition = BannerPosition::TopRight;
    MobileAdsNet_GP::adSize = MobileAdsNet_GP::BannerSizeFor(BannerSize::Leaderboard);
    MobileAdsNet_GP::RequestBanner();
    const RectTransform& strip = Component<RectTransform>(std::string("/") + MobileAdsNet_GP::kBannerName + "/Strip");
    EXPECT_EQ(strip.anchorMin, Vec2(1.0f, 1.0f));
    // Both sides shrink by the same factor, which keeps the shape: 728 by 90 becomes about 323.6
    // by 40.
    EXPECT_EQ(strip.sizeDelta, Vec2(728.0f, 90.0f) * (40.0f / 90.0f));  // fits the band below the controls
    // The image must not take pointer input, so presses are not caught by the strip.
    EXPECT_FALSE(Component<Image>(std::string("/") + MobileAdsNet_GP::kBannerName + "/Strip").raycastTarget);
}

}  // namespace
}  // namespace gb
