#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/StaticState.hpp"
#include "engine/services/DataFolderLock.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "engine/services/SettingsStore.hpp"
#include "engine/services/TempDir.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

/// Something a player (or a mishap) can leave in place of a file the game reads or writes in its
/// data folder.
struct Hostile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

const Hostile kHostile[] = {
    {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    {"a link to itself", [](const std::string& p) { fs::create_symlink(fs::path(p).filename(), p); }},
    {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    {"a folder", [](const std::string& p) { fs::create_directory(p); }},
    {"a million nested brackets", [](const std::string& p) { test::TempDir::WriteFile(p, std::string(1000000, '[')); }},
    {"one byte", [](const std::string& p) { test::TempDir::WriteFile(p, "x"); }},
};

/// What the game makes of each file of the data folder: the message it gives ("" when it takes
/// the file as sound).
struct Reader {
    const char* file;
    std::function<std::string(const std::string& dataDir, const std::string& path)> read;
};

const Reader kReaders[] = {
    {"remote-settings.json",
     [](const std::string&, const std::string& path) {
         StaticState::ResetAll();
         const std::string warning = RemoteSettings::Load("", path);
         EXPECT_EQ(RemoteSettings::GetInt("PingTcpPort", 53), 53);  // the defaults hold
         return warning;
     }},
    {"settings.db",
     [](const std::string&, const std::string& path) {
         SettingsStore store;
         const SettingsOpenStatus status = store.Open(path);
         if (status.result == SettingsOpenStatus::Result::Recovered) {
             // The damaged file is kept, byte for byte, beside the fresh one.
             EXPECT_TRUE(fs::is_regular_file(status.movedTo)) << status.movedTo;
         }
         return status.message;
     }},
    {"groundbreak.lock",
     [](const std::string& dataDir, const std::string&) {
         DataFolderLock lock;
         return lock.Acquire(dataDir, DataFolderLock::Mode::Alone);
     }},
    {"analytics.jsonl",
     [](const std::string&, const std::string& path) {
         LocalAnalytics log(path);
         log.LogEvent("LevelComplete", Json{{"LevelNo", 3}});
         log.Flush();
         return log.LastError();
     }},
};

// Every file of the data folder gets the content files' rules: anything but a regular file is
// refused with its name and why, a damaged one is kept aside, and none of it hangs or crashes the
// start. Each read runs in a child that an alarm ends, so a hang fails the case instead of the run.
TEST(DataFolderFiles, AnythingButASoundFileIsRefusedByNameWithoutAHang) {
    for (const Reader& reader : kReaders) {
        for (const Hostile& hostile : kHostile) {
            const std::string file = reader.file;
            // Bytes in a lock or a log file are theirs to hold.
            const bool harmless = std::string(hostile.name) == "a million nested brackets" || std::string(hostile.name) == "one byte";
            if (harmless && (file == "groundbreak.lock" || file == "analytics.jsonl")) continue;
            SCOPED_TRACE(file + " as " + hostile.name);
            test::TempDir dir;
            const std::string path = dir.Path(file);
            hostile.make(path);
            std::fflush(nullptr);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                alarm(10);
                const std::string message = reader.read(dir.Root(), path);
                const bool named = message.find(file) != std::string::npos;
                if (message.empty() || !named) std::fprintf(stderr, "message: \"%s\"\n", message.c_str());
                std::fflush(nullptr);
                _exit(testing::Test::HasFailure() ? 3 : message.empty() ? 4 : !named ? 5 : 0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status) << (WTERMSIG(status) == SIGALRM ? " (hung)" : "");
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "exit " << WEXITSTATUS(status) << " (3: a check failed, 4: no message, 5: the message names no file)";
        }
    }
}

// Remote numbers are checked as content numbers are: out of range, of another kind or not a
// number, the default holds (a 3e9 s video would never end).
TEST(RemoteSettings, ANumberOutsideItsRangeFallsBackToTheDefault) {
    struct Case {
        Json value;
        float expectSeconds;
        int expectPort;
    };
    const Case cases[] = {
        {3, 3.0f, 3},
        {3e9, 5.0f, 53},
        {-1, 5.0f, 53},
        {0.01, 5.0f, 53},
        {65536, 5.0f, 53},
        {2.5, 2.5f, 53},  // a fraction is no port
        {"7", 5.0f, 53},
        {Json::array({4}), 5.0f, 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        RemoteSettings::Set(Json{{"AdVideoSeconds", c.value}, {"PingTcpPort", c.value}});
        EXPECT_EQ(RemoteSettings::GetFloat("AdVideoSeconds", 5.0f, 0.05f, 600.0f), c.expectSeconds);
        EXPECT_EQ(RemoteSettings::GetInt("PingTcpPort", 53, 1, 65535), c.expectPort);
    }
    // Without bounds a number still keeps within its type: beyond the float range is no float.
    RemoteSettings::Set(Json{{"AdVideoSeconds", 1e39}, {"PingTcpPort", 4294967296}});
    EXPECT_EQ(RemoteSettings::GetFloat("AdVideoSeconds", 5.0f), 5.0f);
    EXPECT_EQ(RemoteSettings::GetInt("PingTcpPort", 53), 53);
    StaticState::ResetAll();
}

}  // namespace
}  // namespace gb
