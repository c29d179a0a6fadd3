#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/Subprocess.hpp"

namespace gb {
namespace {

using Json = nlohmann::json;

/// A new player's first session through the real binary and its automation driver: the splash,
/// the main menu, level 1 chosen on the strip and its machine in the garage, the level won by
/// the pilot, then Next back to the strip with level 2 open and chosen. The device counts as
/// offline, so no interstitial comes between the screens (the ads have their own scenario).
class FrontEndScenario : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("gb-front-scenario-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "remote-settings.json") << R"({"InternetReachable": false})";
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    Json Ask(test::Subprocess& p, const Json& cmd, bool expectOk = true) {
        const std::string line = p.Ask(cmd.dump());
        Json answer = Json::parse(line.empty() ? "{}" : line);
        if (expectOk) {
            EXPECT_TRUE(answer.value("ok", false)) << cmd.dump() << " -> " << line;
        }
        return answer;
    }
    Json Read(test::Subprocess& p, const std::string& path) { return Ask(p, {{"cmd", "read"}, {"path", path}}); }
    void Press(test::Subprocess& p, const std::string& path) { Ask(p, {{"cmd", "press"}, {"path", path}}); }
    void Seconds(test::Subprocess& p, double s) { Ask(p, {{"cmd", "seconds"}, {"s", s}}); }

    std::filesystem::path dataDir;
};

TEST_F(FrontEndScenario, ANewPlayerReachesLevel1ThroughTheMenusWinsItAndFindsLevel2Open) {
    test::Subprocess p({GB_BINARY, "drive", "--data-dir", dataDir.string()}, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(p.Started());
    Ask(p, {{"cmd", "load"}, {"scene", "Splash"}});
    Seconds(p, 3.5);
    ASSERT_TRUE(Read(p, "/Menu")["exists"]);
    EXPECT_TRUE(Read(p, "/Canvas/PrivacyDialog")["active"]);
    Press(p, "/Canvas/PrivacyDialog/Panel/Accept");
    EXPECT_FALSE(Read(p, "/Canvas/DailyPanel")["active"]);  // the daily prize waits its turn
    Ask(p, {{"cmd", "frames"}, {"n", 1}});
    Press(p, "/Canvas/DailyPanel/Panel/Claim");
    EXPECT_EQ(Read(p, "/Canvas/CashPanel/CashText")["text"], "1000");
    Press(p, "/Canvas/DailyPanel/Panel/Close");
    Press(p, "/Canvas/Buttons/Play");
    Seconds(p, 6.5);

    // The strip: level 1 open and chosen, level 2 locked.
    EXPECT_EQ(Read(p, "/Canvas/LevelPanel/Description/LevelNo")["text"], "Level 1");
    EXPECT_FALSE(Read(p, "/Canvas/LevelPanel/Strip/Content/1/Lock")["active"]);
    EXPECT_TRUE(Read(p, "/Canvas/LevelPanel/Strip/Content/2/Lock")["active"]);
    Press(p, "/Canvas/LevelPanel/Footer/Next");
    EXPECT_EQ(Read(p, "/Canvas/Garage_UI/MachineName")["text"], "HOOK CRANE");
    Press(p, "/Canvas/Garage_UI/BottomBar/PlayRegular");
    Seconds(p, 2.5);
    ASSERT_TRUE(Read(p, "/Hub")["exists"]);
    EXPECT_EQ(Ask(p, {{"cmd", "get"}, {"key", "C_Level"}})["value"], 1);

    const Json result = Ask(p, {{"cmd", "autoplay"}});
    ASSERT_TRUE(result.value("won", false)) << result.dump();
    EXPECT_EQ(Ask(p, {{"cmd", "get"}, {"key", "T_Levels"}, {"default", 1}})["value"], 2);
    const Json next = Ask(p, {{"cmd", "find"}, {"name", "NextButton"}})["paths"];
    ASSERT_EQ(next.size(), 1u);
    Press(p, next[0]);
    Seconds(p, 2.5);

    EXPECT_EQ(Read(p, "/Canvas/LevelPanel/Description/LevelNo")["text"], "Level 2");
    EXPECT_FALSE(Read(p, "/Canvas/LevelPanel/Strip/Content/2/Lock")["active"]);
    EXPECT_TRUE(Read(p, "/Canvas/LevelPanel/Strip/Content/3/Lock")["active"]);
    Ask(p, {{"cmd", "quit"}});
    EXPECT_EQ(p.Finish(), 0);
}

TEST_F(FrontEndScenario, NoPlayLogIsWrittenBeforeThePrivacyNoticeIsAcceptedNorAfterDecline) {
    std::ofstream(dataDir / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), GB_BINARY);
        args.insert(args.end(), {"--data-dir", dataDir.string()});
        test::Subprocess p(args, {"SDL_AUDIODRIVER=dummy"});
        while (p.ReadLine()) {
        }
        return p.Finish();
    };
    const auto log = dataDir / "analytics.jsonl";
    EXPECT_EQ(run({"play", "--headless", "--scene", "MainMenu", "--frames", "120", "--press",
                   "/Canvas/PrivacyDialog/Panel/Decline"}),
              0);
    EXPECT_FALSE(std::filesystem::exists(log));
    // Straight into a level, past the menu: the pilot wins, but the player has agreed to nothing.
    EXPECT_EQ(run({"play", "--headless", "--level", "3", "--autoplay"}), 0);
    EXPECT_FALSE(std::filesystem::exists(log));

    {
        test::Subprocess p({GB_BINARY, "drive", "--data-dir", dataDir.string()});
        EXPECT_EQ(Ask(p, {{"cmd", "get"}, {"key", "Privacy"}})["value"], 0);
        Ask(p, {{"cmd", "set"}, {"key", "Privacy"}, {"int", 1}});
        Ask(p, {{"cmd", "quit"}});
    }
    EXPECT_EQ(run({"play", "--headless", "--level", "3", "--autoplay"}), 0);
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"name\":\" Level 3\",\"status\":\"Complete\""), std::string::npos) << text;
}

TEST_F(FrontEndScenario, ADriverSessionGivesTheSameAnswersOnEveryRun) {
    // The probe is answered from the remote settings on the next frame, so whether an
    // interstitial pauses the strip or the level's end is the same on every run.
    const std::vector<Json> script = {
        {{"cmd", "load"}, {"scene", "Splash"}},
        {{"cmd", "seconds"}, {"s", 3.5}},
        {{"cmd", "press"}, {"path", "/Canvas/PrivacyDialog/Panel/Accept"}},
        {{"cmd", "frames"}, {"n", 1}},
        {{"cmd", "press"}, {"path", "/Canvas/DailyPanel/Panel/Close"}},
        {{"cmd", "press"}, {"path", "/Canvas/Buttons/Play"}},
        {{"cmd", "seconds"}, {"s", 6.2}},
        {{"cmd", "read"}, {"path", "/AdVideoPanel"}},
        {{"cmd", "seconds"}, {"s", 2.5}},
        {{"cmd", "read"}, {"path", "/Canvas/LevelPanel/Description/LevelNo"}},
        {{"cmd", "level"}, {"level", 3}},
        {{"cmd", "autoplay"}},
        {{"cmd", "seconds"}, {"s", 2.2}},
        {{"cmd", "read"}, {"path", "/AdVideoPanel"}},
        {{"cmd", "get"}, {"key", "Cash"}},
    };
    auto session = [&] {
        std::filesystem::remove_all(dataDir);  // each run on a fresh folder
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
        test::Subprocess p({GB_BINARY, "drive", "--data-dir", dataDir.string()}, {"SDL_AUDIODRIVER=dummy"});
        std::vector<std::string> answers;
        for (const Json& cmd : script) answers.push_back(p.Ask(cmd.dump()));
        Ask(p, {{"cmd", "quit"}});
        return answers;
    };
    const std::vector<std::string> first = session();
    EXPECT_TRUE(Json::parse(first[7]).value("active", false)) << first[7];  // the strip's interstitial
    EXPECT_EQ(session(), first);
}

}  // namespace
}  // namespace gb
