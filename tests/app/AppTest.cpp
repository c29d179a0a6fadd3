#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "support/TempContent.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int code;
    std::string output;  // standard output and standard error
};

/// Runs the game binary with `args` (and environment assignments in front of it); with
/// `stdoutOnly` the debug log on standard error is left out.
GameRun RunGame(const std::string& args, const std::string& env = "", bool stdoutOnly = false) {
    const fs::path out = fs::temp_directory_path() / ("gb-app-" + std::to_string(getpid()) + ".txt");
    const std::string cmd = env + " SDL_AUDIODRIVER=dummy " + GB_BINARY + " " + args + " >" + out.string() + (stdoutOnly ? " 2>/dev/null" : " 2>&1");
    const int status = std::system(cmd.c_str());
    std::stringstream ss;
    ss << std::ifstream(out).rdbuf();
    fs::remove(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dataDir); }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir = fs::temp_directory_path() / ("gb-appdata-" + std::to_string(getpid()));
    std::string DataFlag() const { return "--data-dir " + dataDir.string(); }
};

TEST_F(AppTest, WrongFlagsAreRefusedWithExitCodeTwo) {
    const GameRun r = RunGame("play --levle 3");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("unknown option \"--levle\""), std::string::npos) << r.output;
    EXPECT_EQ(RunGame("--level 40").code, 2);
    EXPECT_EQ(RunGame("--help").code, 0);
}

TEST_F(AppTest, ABrokenSceneIsReportedByValidateAndRefusedByTheGame) {
    test::TempContent content;
    content.Write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    const std::string env = "GROUNDBREAK_CONTENT_DIR=" + content.Root();

    const GameRun check = RunGame("validate " + content.Root());
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.output.find("/scenes/Broken.json: /objects/0/components/0/type: unknown component type \"Nope\""),
              std::string::npos)
        << check.output;

    const GameRun play = RunGame("play --headless --frames 5 --scene Broken " + DataFlag(), env);
    EXPECT_EQ(play.code, 1);
    EXPECT_NE(play.output.find("scenes/Broken.json: /objects/0/components/0/type: unknown component type"),
              std::string::npos)
        << play.output;
}

TEST_F(AppTest, ADamagedSettingsFileIsMovedAsideAndTheGameStarts) {
    std::ofstream(dataDir / "settings.db") << "this is not a settings database, but the player's bytes";
    const GameRun r = RunGame("play --headless --frames 3 --scene Demo " + DataFlag());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("damaged"), std::string::npos) << r.output;
    int movedAside = 0;
    for (const auto& e : fs::directory_iterator(dataDir)) {
        if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0) {
            std::stringstream ss;
            ss << std::ifstream(e.path()).rdbuf();
            EXPECT_EQ(ss.str(), "this is not a settings database, but the player's bytes");
            ++movedAside;
        }
    }
    EXPECT_EQ(movedAside, 1);
}

TEST_F(AppTest, AutoplayWinsLevel3AndPrintsOneResultLine) {
    const GameRun r = RunGame("play --headless --level 3 --autoplay " + DataFlag(), "", true);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.rfind("level 3: won, ", 0), 0u) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

}  // namespace
}  // namespace gb
