#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/services/SettingsStore.hpp"
#include "support/Subprocess.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kTrials = 20;  // the sanitizers slow every start of the game several times over
#else
constexpr int kTrials = 100;
#endif

/// PRAGMA integrity_check of a database file: "ok" or what is wrong.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            result.clear();
            while (sqlite3_step(stmt) == SQLITE_ROW) result += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// The game is played through the driver while it writes settings between frames, and killed
// at a random moment: during start-up, the level load, a frame or a write. Every write it
// acknowledged before the kill must be in the store afterwards, and the store must be sound.
TEST(KillDuringPlay, EveryAcknowledgedWriteSurvivesAKillAtARandomMoment) {
    const fs::path dataDir = fs::temp_directory_path() / ("gb-kill-" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    const std::string store = (dataDir / "settings.db").string();
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> killAfterMs(0, 150);
    constexpr int kWrites = 40;
    int acknowledgedTotal = 0;
    int lastCounter = -1;  // the highest acknowledged value of the key every trial overwrites
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        test::Subprocess game({GB_BINARY, "drive", "--data-dir", dataDir.string()}, {"SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(game.Started());
        // Every command is sent at once; the answers come back in order.
        game.Send(R"({"cmd":"level","level":3})");
        for (int i = 0; i < kWrites; ++i) {
            const int counter = trial * kWrites + i;
            game.Send(R"({"cmd":"set","key":"t)" + std::to_string(trial) + "-" + std::to_string(i) + R"(","int":)" +
                      std::to_string(i) + "}");
            game.Send(R"({"cmd":"set","key":"counter","int":)" + std::to_string(counter) + "}");
            game.Send(R"({"cmd":"frames","n":2})");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        game.Kill();

        std::vector<std::string> answers;
        while (auto line = game.ReadLine()) answers.push_back(*line);
        // Answer 0 is the level; then per write: the key, the counter, the frames.
        int acknowledged = 0;
        for (size_t a = 1; a < answers.size(); ++a) {
            const Json answer = Json::parse(answers[a], nullptr, false);
            if (answer.is_discarded() && a + 1 == answers.size()) break;  // cut off by the kill
            if (!answer.is_object() || answer.value("ok", false) != true) {
                ADD_FAILURE() << "answer " << a << ": " << answers[a];
                continue;
            }
            const int i = static_cast<int>((a - 1) / 3);
            if ((a - 1) % 3 == 0) acknowledged = i + 1;
            if ((a - 1) % 3 == 1) lastCounter = trial * kWrites + i;
        }
        acknowledgedTotal += acknowledged;

        if (!fs::exists(store)) {
            // Killed before the store was made: then nothing can have been acknowledged.
            EXPECT_EQ(answers.size(), 0u);
            continue;
        }
        ASSERT_EQ(IntegrityCheck(store), "ok");
        SettingsStore check;
        const SettingsOpenStatus status = check.Open(store);
        ASSERT_EQ(status.result, SettingsOpenStatus::Result::Opened) << status.message;
        for (int i = 0; i < acknowledged; ++i) {
            const std::string key = "t" + std::to_string(trial) + "-" + std::to_string(i);
            EXPECT_EQ(check.GetInt(key, -1), i) << key;
        }
        // A write in flight at the kill may or may not have landed; an acknowledged one has.
        EXPECT_GE(check.GetInt("counter", -1), lastCounter);
        if (answers.size() > 0) {
            EXPECT_EQ(check.GetInt("C_Level"), 3);
        }
    }
    RecordProperty("acknowledged_writes", acknowledgedTotal);
    std::printf("%d trials, %d acknowledged writes, every one kept\n", kTrials, acknowledgedTotal);
    fs::remove_all(dataDir);
}

}  // namespace
}  // namespace gb
