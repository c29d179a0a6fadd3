#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/Subprocess.hpp"

namespace gb {
namespace {

using Json = nlohmann::json;

/// Rewarded videos through the real binary: level 3 lost by time-up, played again with extra
/// time bought by video, won, and its cash doubled by video after one skipped video. Each level
/// end brings an interstitial, closed as a player closes it. The connectivity probe asks this
/// machine, which always answers.
class RewardedVideoScenario : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("gb-video-scenario-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    Json Ask(const Json& cmd) {
        const std::string line = p->Ask(cmd.dump());
        Json answer = Json::parse(line.empty() ? "{}" : line);
        EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << line;
        return answer;
    }
    Json Read(const std::string& path) { return Ask({{"cmd", "read"}, {"path", path}}); }
    bool Active(const std::string& path) { return Read(path).value("active", false); }
    void Seconds(double s) { Ask({{"cmd", "seconds"}, {"s", s}}); }
    void Press(const std::string& path) { Ask({{"cmd", "press"}, {"path", path}}); }
    int Cash() { return Ask({{"cmd", "get"}, {"key", "Cash"}})["value"]; }
    float TimeLeft() { return Ask({{"cmd", "field"}, {"path", "/Hub"}, {"component", "GamePlayScript"}, {"field", "currentTime"}})["value"]; }
    /// Leaves 7 s on the clock: the time-up dialog offers more time.
    void RunLowOnTime() {
        Ask({{"cmd", "field"}, {"path", "/Hub"}, {"component", "GamePlayScript"}, {"field", "currentTime"}, {"value", 8.0}});
        Seconds(1.0);
        ASSERT_TRUE(Active("/Canvas/TimeUpDialouge"));
    }
    /// Lets time pass in quarter seconds until `path` is shown, at most `limit` seconds.
    bool ShownWithin(const std::string& path, double limit) {
        for (double t = 0.0; t < limit; t += 0.25) {
            if (Active(path)) return true;
            Seconds(0.25);
        }
        return Active(path);
    }
    /// The level end's interstitial: it comes once the probe has answered (within its 1 s
    /// time-out), cannot be closed in its first 2 s, then can.
    void CloseInterstitial() {
        ASSERT_TRUE(ShownWithin(kPanel, 1.5));
        const Json early = Json::parse(p->Ask(Json{{"cmd", "press"}, {"path", std::string(kPanel) + "/Close"}}.dump()));
        EXPECT_FALSE(early.value("ok", true)) << early.dump();
        EXPECT_TRUE(Active(kPanel));
        Seconds(2.2);  // a little over, whichever frame it came in
        Press(std::string(kPanel) + "/Close");
        Seconds(0.1);
        EXPECT_FALSE(Read(kPanel).value("exists", true));
    }
    void StartLevel3() {
        Ask({{"cmd", "set"}, {"key", "Privacy"}, {"int", 1}});  // ads only once the player has agreed
        Ask({{"cmd", "level"}, {"level", 3}});
        Seconds(4.0);
        Press("/Canvas/ObjectivePanel/GotIt");
        Press("/Canvas/HUD/StartButton");
    }

    static constexpr const char* kPanel = "/AdVideoPanel";
    std::filesystem::path dataDir;
    std::unique_ptr<test::Subprocess> p;
};

TEST_F(RewardedVideoScenario, TimeUpThenExtraTimeByVideoThenWinAndDoubleTheCash) {
    p = std::make_unique<test::Subprocess>(std::vector<std::string>{GB_BINARY, "drive", "--data-dir", dataDir.string()},
                                           std::vector<std::string>{"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(p->Started());
    Ask({{"cmd", "set"}, {"key", "Cash"}, {"int", 200}});

    // Lost by time-up: the clock runs out under the dialog.
    StartLevel3();
    RunLowOnTime();
    ASSERT_TRUE(ShownWithin("/Canvas/FailDialog", 12.0));  // the clock, then the failed image, then the dialog
    CloseInterstitial();
    EXPECT_EQ(Cash(), 200);

    // Again, and this time the time-up dialog's video buys the extra time. The video pauses the
    // level: the 7 s left do not run out under its 5 s.
    Press("/Canvas/FailDialog/Panel/RestartButton");
    Seconds(3.0);
    StartLevel3();
    RunLowOnTime();
    Press("/Canvas/TimeUpDialouge/Panel/VideoBtn");
    ASSERT_TRUE(Active(kPanel));
    Seconds(4.5);
    EXPECT_TRUE(Active(kPanel));
    EXPECT_TRUE(Active("/Canvas/TimeUpDialouge"));
    EXPECT_FALSE(Active("/Canvas/FailDialog"));
    Seconds(1.0);
    EXPECT_FALSE(Read(kPanel).value("exists", true));
    EXPECT_FALSE(Active("/Canvas/TimeUpDialouge"));
    EXPECT_GT(TimeLeft(), 186.0f);  // three minutes more than the 7 s left
    EXPECT_EQ(Cash(), 200);         // bought by video, not with cash

    // The pilot plays the rest of the level's plan (its first steps pressed the buttons pressed above).
    Json plan = Json::parse(std::ifstream(std::string(GB_CONTENT_DIR) + "/autoplay/level03.json"));
    while (!plan.empty() && plan[0].value("do", "") == "press") plan.erase(plan.begin());
    const Json won = Ask({{"cmd", "autoplay"}, {"steps", plan}});
    ASSERT_TRUE(won.value("won", false)) << won.dump();
    ASSERT_TRUE(ShownWithin("/Canvas/CompleteDialog", 6.0));
    CloseInterstitial();
    const int afterWin = Cash();
    const int earned = afterWin - 200;
    EXPECT_GT(earned, 1000);  // the base reward and the seconds left

    // A video closed early grants nothing; one watched to the end doubles the level's cash.
    Press("/Canvas/CompleteDialog/Panel/DoubleCash");
    ASSERT_TRUE(Active(kPanel));
    Seconds(1.0);
    Press(std::string(kPanel) + "/Close");
    Seconds(0.2);
    EXPECT_FALSE(Read(kPanel).value("exists", true));
    EXPECT_EQ(Cash(), afterWin);
    Press("/Canvas/CompleteDialog/Panel/DoubleCash");
    // The video lies over the button: pressed again while it plays, it takes no press, and the
    // reward on its way is paid once.
    for (int again = 0; again < 3; ++again) {
        Seconds(0.5);
        const Json covered = Json::parse(p->Ask(Json{{"cmd", "press"}, {"path", "/Canvas/CompleteDialog/Panel/DoubleCash"}}.dump()));
        EXPECT_FALSE(covered.value("ok", true)) << covered.dump();
        EXPECT_NE(covered.value("error", "").find("covered by " + std::string(kPanel)), std::string::npos) << covered.dump();
    }
    Seconds(4.0);
    EXPECT_FALSE(Read(kPanel).value("exists", true));
    EXPECT_EQ(Cash(), afterWin + earned);
    EXPECT_EQ(Read("/Canvas/CompleteDialog/Panel/TotalRow/TotalCoinsText")["text"], std::to_string(2 * earned));
    EXPECT_FALSE(Read("/Canvas/CompleteDialog/Panel/DoubleCash")["interactable"].get<bool>());
    Ask({{"cmd", "quit"}});
    EXPECT_EQ(p->Finish(), 0);
}

}  // namespace
}  // namespace gb
