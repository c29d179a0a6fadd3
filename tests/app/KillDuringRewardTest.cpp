#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/services/SettingsStore.hpp"
#include "support/Subprocess.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

/// Trials per case: a few in the suite; GB_KILL_TRIALS asks for more (tools/kill-trials runs 100).
int Trials() {
    if (const char* asked = std::getenv("GB_KILL_TRIALS")) return std::max(1, std::atoi(asked));
#if defined(__SANITIZE_ADDRESS__)
    return 2;
#else
    return 6;
#endif
}

/// One thing the player earns or buys, played through the driver and killed while it is paid.
struct Payment {
    const char* name;
    std::function<void(SettingsStore&)> before;  ///< the store the game starts from
    std::vector<Json> setup;                     ///< commands answered before the kill may come
    std::vector<Json> act;                       ///< the payment; the kill comes while they run
    /// Whether the store holds the whole payment (true), none of it (false); a failure otherwise.
    std::function<std::optional<bool>(const SettingsStore&)> paid;
};

std::vector<Payment> Payments() {
    const Json frames = {{"cmd", "frames"}, {"n", 4}};
    return {
        {"the garage's purchase of machine 0 for 5000",
         [](SettingsStore& s) { s.SetInt("Cash", 50000); },
         {{{"cmd", "load"}, {"scene", "LevelSelection"}}, frames},
         {{{"cmd", "call"}, {"path", "/Garage"}, {"component", "VehicleSelectionScript"}, {"method", "YesButtonClickedBuyDialog"}}},
         [](const SettingsStore& s) -> std::optional<bool> {
             const int owned = s.GetInt("Vehicle0Status"), cash = s.GetInt("Cash");
             if (owned == 1 && cash == 45000) return true;
             if (owned == 0 && cash == 50000) return false;
             return std::nullopt;
         }},
        {"the daily prize of day 1 (1000)",
         [](SettingsStore& s) { s.SetInt("Cash", 700); },
         {{{"cmd", "load"}, {"scene", "MainMenu"}}, frames},
         {{{"cmd", "call"}, {"path", "/DailyCalendar"}, {"component", "DailyRewardCalendar"}, {"method", "ClaimClicked"}}},
         [](const SettingsStore& s) -> std::optional<bool> {
             const bool claimed = s.HasKey("DailyRewards.LastClaimDate");
             const int cash = s.GetInt("Cash");
             if (claimed && s.GetInt("DailyRewards.LastDay") == 1 && cash == 1700) return true;
             if (!claimed && !s.HasKey("DailyRewards.LastDay") && cash == 700) return false;
             return std::nullopt;
         }},
        {"the store's third video offer (5 videos for 5000), its last video",
         [](SettingsStore& s) {
             s.SetInt("Cash", 100);
             s.SetInt("GetWatchVideo2", 4);
             s.SetInt("Privacy", 1);
         },
         {{{"cmd", "load"}, {"scene", "MainMenu"}},
          frames,
          {{"cmd", "press"}, {"path", "/Canvas/DailyPanel/Panel/Close"}},
          {{"cmd", "press"}, {"path", "/Canvas/Buttons/Store"}},
          frames},
         // The video lasts a few frames (AdVideoSeconds below); its reward is paid as it ends.
         {{{"cmd", "call"}, {"path", "/Canvas/StorePanel"}, {"component", "StoreScript"}, {"method", "ShowRewardedAd"}, {"arg", 2}},
          {{"cmd", "frames"}, {"n", 30}}},
         [](const SettingsStore& s) -> std::optional<bool> {
             const int count = s.GetInt("GetWatchVideo2", -1), cash = s.GetInt("Cash");
             if (count == 0 && cash == 5100) return true;
             if (count == 4 && cash == 100) return false;
             return std::nullopt;
         }},
        {"level 3's pay (1000 + 100 s) and its unlock",
         [](SettingsStore& s) {
             s.SetInt("Cash", 20);
             s.SetInt("T_Levels", 3);
         },
         {{{"cmd", "level"}, {"level", 3}},
          frames,
          {{"cmd", "field"}, {"path", "/Hub"}, {"component", "GamePlayScript"}, {"field", "currentTime"}, {"value", 100.5}}},
         {{{"cmd", "call"}, {"path", "/Hub"}, {"component", "GamePlayScript"}, {"method", "ShowGameComplete"}}},
         [](const SettingsStore& s) -> std::optional<bool> {
             const int unlocked = s.GetInt("T_Levels"), cash = s.GetInt("Cash");
             if (unlocked == 4 && cash == 1120) return true;
             if (unlocked == 3 && cash == 20) return false;
             return std::nullopt;
         }},
    };
}

// Each payment is started from a known store, then the game is killed (SIGKILL) at a random
// moment while it pays: the store then holds all of the payment or none of it, never a machine
// without its price, a claim without its prize, a count without its cash, a pay without its unlock.
TEST(KillDuringReward, EveryPaymentIsKeptWhollyOrNotAtAll) {
    const int trials = Trials();
    std::mt19937 random(20270103);
    // The payment itself takes about a millisecond (one synced commit); the kill lands before,
    // during or after it.
    std::uniform_int_distribution<int> killAfterUs(0, 1500);
    for (const Payment& payment : Payments()) {
        SCOPED_TRACE(payment.name);
        int whole = 0, none = 0;
        for (int trial = 0; trial < trials; ++trial) {
            SCOPED_TRACE(trial);
            const fs::path dataDir = fs::temp_directory_path() / ("gb-kill-reward-" + std::to_string(getpid()));
            fs::remove_all(dataDir);
            fs::create_directories(dataDir);
            std::ofstream(dataDir / "remote-settings.json") << R"({"PingAddress": "127.0.0.1", "AdVideoSeconds": 0.2})";
            const std::string storePath = (dataDir / "settings.db").string();
            {
                SettingsStore store;
                ASSERT_TRUE(store.Open(storePath).IsPersistent());
                payment.before(store);
            }
            test::Subprocess game({GB_BINARY, "drive", "--data-dir", dataDir.string()}, {"SDL_AUDIODRIVER=dummy"});
            ASSERT_TRUE(game.Started());
            for (const Json& cmd : payment.setup) {
                const std::string answer = game.Ask(cmd.dump());
                ASSERT_NE(answer.find("\"ok\":true"), std::string::npos) << cmd.dump() << " -> " << answer;
            }
            for (const Json& cmd : payment.act) game.Send(cmd.dump());
            std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
            game.Kill();
            while (game.ReadLine()) {
            }

            SettingsStore check;
            const SettingsOpenStatus status = check.Open(storePath);
            ASSERT_EQ(status.result, SettingsOpenStatus::Result::Opened) << status.message;
            const std::optional<bool> paid = payment.paid(check);
            ASSERT_TRUE(paid.has_value()) << "the store holds part of the payment";
            ++(*paid ? whole : none);
            check.OpenInMemory();
            fs::remove_all(dataDir);
        }
        RecordProperty(std::string("whole_") + payment.name, whole);
        std::printf("%s: %d trials, %d paid wholly, %d not at all, none in part\n", payment.name, trials, whole, none);
    }
}

// Two drivers on one data folder each win a level: both pays are kept, whichever order the
// wins come in, though each driver read the balance when it started.
TEST(TwoDriversOnOneFolder, BothWinsArePaid) {
    const fs::path dataDir = fs::temp_directory_path() / ("gb-two-drivers-" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::ofstream(dataDir / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open((dataDir / "settings.db").string()).IsPersistent());
        store.SetInt("Cash", 5000);
    }
    std::vector<std::unique_ptr<test::Subprocess>> drivers;
    for (int d = 0; d < 2; ++d) {
        drivers.push_back(std::make_unique<test::Subprocess>(
            std::vector<std::string>{GB_BINARY, "drive", "--data-dir", dataDir.string()}, std::vector<std::string>{"SDL_AUDIODRIVER=dummy"}));
        ASSERT_TRUE(drivers.back()->Started());
    }
    auto ask = [&](int d, const Json& cmd) {
        const std::string answer = drivers[static_cast<size_t>(d)]->Ask(cmd.dump());
        EXPECT_NE(answer.find("\"ok\":true"), std::string::npos) << cmd.dump() << " -> " << answer;
        return answer.empty() ? Json() : Json::parse(answer);
    };
    const float timeLeft[2] = {85.0f, 170.0f};  // pays 1085 and 1170
    for (int d = 0; d < 2; ++d) {
        ask(d, {{"cmd", "level"}, {"level", 3}});
        ask(d, {{"cmd", "frames"}, {"n", 2}});
        ask(d, {{"cmd", "field"}, {"path", "/Hub"}, {"component", "GamePlayScript"}, {"field", "currentTime"}, {"value", timeLeft[d]}});
    }
    for (int d : {1, 0}) ask(d, {{"cmd", "call"}, {"path", "/Hub"}, {"component", "GamePlayScript"}, {"method", "ShowGameComplete"}});
    for (int d = 0; d < 2; ++d) EXPECT_EQ(ask(d, {{"cmd", "get"}, {"key", "Cash"}})["value"], 5000 + 1085 + 1170) << d;
    for (auto& driver : drivers) {
        driver->Send(R"({"cmd":"quit"})");
        EXPECT_EQ(driver->Finish(), 0);
    }
    SettingsStore check;
    check.Open((dataDir / "settings.db").string());
    EXPECT_EQ(check.GetInt("Cash"), 5000 + 1085 + 1170);
    check.OpenInMemory();
    fs::remove_all(dataDir);
}

}  // namespace
}  // namespace gb
