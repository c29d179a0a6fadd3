#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "support/Subprocess.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    // The exit code, or -1 when the shell did not exit normally.
    int code;
    std::string output;  // standard output and standard error
};

/// Runs the game binary with `args` (and environment assignments in front of it); with
/// `stdoutOnly` the debug log on standard error is left out.
GameRun RunGame(const std::string& args, const std::string& env = "", bool stdoutOnly = false) {
    // The process id keeps test processes running side by side apart. Within one process each call
    // reuses the same file, so calls must not overlap.
    const fs::path out = fs::temp_directory_path() / ("gb-app-" + std::to_string(getpid()) + ".txt");
    // The shell parses this line, so `env` and `args` must already be in shell form. `env` may be
    // plain assignments or an `env -u NAME` command, which takes the audio setting after it as one
    // more assignment.
    const std::string cmd = env + " SDL_AUDIODRIVER=dummy " + GB_BINARY + " " + args + " >" + out.string() + (stdoutOnly ? " 2>/dev/null" : " 2>&1");
    const int status = std::system(cmd.c_str());
    std::stringstream ss;
    // The temporary stream closes at the end of this statement, before the file is removed. A run
    // that printed nothing leaves the string empty.
    ss << std::ifstream(out).rdbuf();
    fs::remove(out);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ss.str()};
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dataDir); }
    void TearDown() override { fs::remove_all(dataDir); }
    // The name is the same for all tests of one process, so TearDown must remove the folder for
    // the next test to start empty.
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
    // The JSON itself is well formed and only the component type is unknown, so the message has to
    // come from checking the content, not from the parser.
    content.Write("scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    const std::string env = "GROUNDBREAK_CONTENT_DIR=" + content.Root();

    const GameRun check = RunGame("validate " + content.Root());
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.output.find("/scenes/Broken.json: /objects/0/components/0/type: unknown component type \"Nope\""),
              std::string::npos)
        << check.output;

    // The same folder reaches the game through the environment here, where `validate` took it as
    // an argument. Both must point at the first component of the first object.
    const GameRun play = RunGame("play --headless --frames 5 --scene Broken " + DataFlag(), env);
    EXPECT_EQ(play.code, 1);
    EXPECT_NE(play.output.find("scenes/Broken.json: /objects/0/components/0/type: unknown component type"),
              std::string::npos)
        << play.output;
}

// format --check names the files out of the form and changes nothing; format rewrites them and
// leaves a file it cannot parse as it was; validate counts a file out of the form as a fault.
TEST_F(AppTest, FormatChecksAndRewritesAndLeavesABrokenFileAlone) {
    test::TempContent content;
    const std::string loose = "{\"root\":{\"name\":\"Crate\",\"position\":[\n1,\n2,\n3]}}";
    content.Write("prefabs/Crate.json", loose);
    content.Write("prefabs/Tidy.json", "{\n  \"root\": {\"name\": \"Tidy\"}\n}\n");
    const auto read = [&](const char* relative) {
        std::stringstream ss;
        ss << std::ifstream(fs::path(content.Root()) / relative).rdbuf();
        return ss.str();
    };

    GameRun r = RunGame("validate " + content.Root(), "", true);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("/prefabs/Crate.json: /: not in the canonical form"), std::string::npos) << r.output;
    r = RunGame("format --check " + content.Root(), "", true);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.output, (fs::path(content.Root()) / "prefabs/Crate.json").string() + "\n");
    EXPECT_EQ(read("prefabs/Crate.json"), loose);

    content.Write("scenes/Broken.json", "{\"objects\": [");
    r = RunGame("format " + content.Root(), "", true);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("scenes/Broken.json: /: "), std::string::npos) << r.output;
    EXPECT_EQ(read("scenes/Broken.json"), "{\"objects\": [");
    EXPECT_EQ(read("prefabs/Crate.json"), "{\n  \"root\": {\"name\": \"Crate\", \"position\": [1, 2, 3]}\n}\n");
    fs::remove(fs::path(content.Root()) / "scenes/Broken.json");
    EXPECT_EQ(RunGame("format --check " + content.Root()).code, 0);
    EXPECT_EQ(RunGame("format --check " + content.Root() + "/prefabs/Tidy.json").code, 0);
}

TEST_F(AppTest, ADamagedSettingsFileIsMovedAsideAndTheGameStarts) {
    // The temporary stream is closed when the statement ends, so the bytes are in the file before
    // the game starts.
    std::ofstream(dataDir / "settings.db") << "this is not a settings database, but the player's bytes";
    const GameRun r = RunGame("play --headless --frames 3 --scene Demo " + DataFlag());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("damaged"), std::string::npos) << r.output;
    int movedAside = 0;
    for (const auto& e : fs::directory_iterator(dataDir)) {
        // rfind with position 0 matches only at the start of the name, so whatever follows the
        // dash is left open.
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
    // Standard error is dropped, as log lines there would upset the count. Starting with the
    // result and holding a single newline together mean that nothing else was printed.
    const GameRun r = RunGame("play --headless --level 3 --autoplay " + DataFlag(), "", true);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.rfind("level 3: won, ", 0), 0u) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

// Runs that cannot do what they were asked end at once with a message that says why and what
// to do instead.
TEST_F(AppTest, RunsThatCannotWorkSayWhyAndEnd) {
    struct Case {
        std::string env;
        std::string args;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "play --frames 5 --scene Demo", 2,
         "there is no display to open the game window on"},
        {"", "play --headless --scene Demo", 2, "--headless needs --frames N or --autoplay"},
        {"", "play --headless", 2, "--headless needs --frames N or --autoplay"},
        {"", "play --headless --frames 2 --content /nonexistent/content", 2, "--content: /nonexistent/content is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun r = RunGame(c.args + " " + DataFlag(), c.env);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    // A write that fails only when flushed (a full disk) fails the run, with the reason.
    const GameRun full = RunGame("icon /dev/full");
    EXPECT_EQ(full.code, 1) << full.output;
    EXPECT_NE(full.output.find("cannot write the icon to \"/dev/full\": No space left on device"), std::string::npos) << full.output;
    EXPECT_NE(RunGame("play --frames 5 " + DataFlag(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER")
                  .output.find("--headless"),
              std::string::npos);
}

// The game's own trace lines are debug lines: quiet unless asked for, and like every log line
// never on standard output, which carries the result alone.
TEST_F(AppTest, DebugLinesShowOnlyWithVerboseAndOnlyOnStandardError) {
    const std::string run = "play --headless --level 3 --autoplay " + DataFlag();
    // Captures both streams, so the trace lines must be missing from each of them. The last run
    // below is verbose but keeps standard output alone, which must still hold just the result.
    const GameRun quiet = RunGame(run);
    EXPECT_EQ(quiet.output.find("RadarObjectScript"), std::string::npos) << quiet.output;
    const GameRun verbose = RunGame(run + " --verbose");
    EXPECT_NE(verbose.output.find("RadarObjectScript"), std::string::npos) << verbose.output;
    const GameRun answers = RunGame(run + " --verbose", "", true);
    EXPECT_EQ(answers.output.rfind("level 3: won, ", 0), 0u) << answers.output;
    EXPECT_EQ(std::count(answers.output.begin(), answers.output.end(), '\n'), 1) << answers.output;
}

TEST_F(AppTest, EachCommandHasItsOwnHelp) {
    struct Case {
        const char* args;
        const char* first;  // the first line of its usage
    };
    for (const Case c : {Case{"validate --help", "usage: groundbreak validate [DIR]"},
                         Case{"drive --help", "usage: groundbreak drive"}, Case{"bench --help", "usage: groundbreak bench"},
                         Case{"format --help", "usage: groundbreak format"},
                         Case{"--help", "usage: groundbreak [play]"}}) {
        const GameRun r = RunGame(c.args, "", true);
        EXPECT_EQ(r.code, 0) << c.args;
        EXPECT_EQ(r.output.rfind(c.first, 0), 0u) << r.output;
    }
}

// One game per data folder: each keeps its progress in memory and writes it through, so two
// would overwrite each other's. Drivers share a folder with each other.
TEST_F(AppTest, ASecondGameOnTheSameDataFolderIsRefusedAndDriversShare) {
    test::Subprocess first({GB_BINARY, "drive", "--data-dir", dataDir.string()}, {"SDL_AUDIODRIVER=dummy"});
    // Waiting for this answer makes sure that the first driver is up and has stored the value
    // before the second starts. The 5 read back below then shows that both work on the same data.
    ASSERT_EQ(first.Ask(R"({"cmd":"set","key":"Cash","int":5})"), R"({"ok":true})");
    test::Subprocess second({GB_BINARY, "drive", "--data-dir", dataDir.string()}, {"SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(second.Ask(R"({"cmd":"get","key":"Cash","type":"int"})"), R"({"ok":true,"value":5})");

    // Runs while both drivers are still alive, since the refusal depends on the folder being in
    // use. The code is 1, unlike the 2 that wrong flags give.
    const GameRun game = RunGame("play --headless --frames 2 --scene Demo " + DataFlag());
    EXPECT_EQ(game.code, 1);
    EXPECT_NE(game.output.find("already running with the data folder " + dataDir.string()), std::string::npos)
        << game.output;
    first.Ask(R"({"cmd":"quit"})");
    second.Ask(R"({"cmd":"quit"})");
}

TEST_F(AppTest, BenchLeavesThePlayersDataFolderAlone) {
    const fs::path home = dataDir / "home";
    // With both data variables removed, HOME is what is left to lead to a player's folder. The
    // test never creates that directory, so finding it afterwards would mean that the run wrote
    // there.
    const GameRun r = RunGame("bench", "env -u GROUNDBREAK_DATA_DIR -u XDG_DATA_HOME HOME=" + home.string(), true);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("real time"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(home)) << "bench wrote into the player's home";
}

// A broken level or prefab is never played as an empty world: headless runs end with the
// message, a window shows it on an error screen.
TEST_F(AppTest, ABrokenLevelTemplateEndsAHeadlessRunWithItsPointer) {
    test::TempContent content;
    // The scene is there only to name Level01 as its level; the mistake sits in the level file,
    // where a mass is a word instead of a number.
    content.Write("scenes/GamePlay.json", R"({"objects": [{"name": "Levels", "components": [
        {"type": "LevelsHandlerScript", "Levels": ["Level01"]}]}]})");
    content.Write("levels/Level01.json", R"({"root": {"name": "Site", "children": [
        {"name": "Truck", "components": [{"type": "Rigidbody", "mass": "heavy"}]}]}})");
    // The expected pointer leads from the root to its first child, the truck, and on to the mass
    // of its first component.
    const GameRun r = RunGame("play --headless --frames 5 --level 1 --content " + content.Root() + " " + DataFlag());
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("levels/Level01.json: /root/children/0/components/0/mass"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace gb
