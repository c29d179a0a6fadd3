#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "app/InputRecording.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

const fs::path kRecordings = fs::path(GB_SOURCE_DIR) / "tests/app/recordings";

struct GameRun {
    int code = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

std::string Slurp(const fs::path& path) {
    std::stringstream ss;
    ss << std::ifstream(path).rdbuf();
    return ss.str();
}

/// A scratch data folder whose connectivity probe points at loopback, and the game run on it.
class Recordings : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(dir / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
    }
    void TearDown() override { fs::remove_all(dir); }

    GameRun Run(const std::string& args) {
        const fs::path out = dir / "out.txt", err = dir / "err.txt";
        const std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(GB_BINARY) + " " + args + " --data-dir " +
                                (dir / "data").string() + " >" + out.string() + " 2>" + err.string();
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }

    const fs::path dir = fs::temp_directory_path() / ("gb-recordings-" + std::to_string(getpid()));
};

// The recordings shipped here were made by the pilot through the keys; each replays to the end it
// recorded, to the frame, the time left, the cash and the positions of everything.
TEST_F(Recordings, ShippedOnesReplayToTheirRecordedEnd) {
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(kRecordings)) {
        if (entry.path().extension() != ".txt") continue;
#ifdef GB_SAMPLE_LEVELS
        // The sanitizer build replays a sample: the truck and the forklift.
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("level03") && !name.starts_with("level12")) continue;
#endif
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        const std::optional<InputRecording> recording = InputRecording::Load(entry.path().string(), error);
        ASSERT_TRUE(recording) << error;
        const GameRun run = Run("play --headless --replay " + entry.path().string());
        EXPECT_EQ(run.code, 0) << run.err << "\nIf the game changed on purpose, remake the recordings: tools/make-recordings";
        EXPECT_EQ(run.out, recording->end.line + "\n");
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

// A run recorded now replays to the same line; the same recording with another map, or with one
// key changed, says between which checks it parted from the recorded run.
TEST_F(Recordings, ARecordedRunReplaysAndAChangedOneSaysWhereItParts) {
    const fs::path file = dir / "r.txt";
    const GameRun played = Run("play --headless --level 3 --autoplay --input keys --record " + file.string());
    ASSERT_EQ(played.code, 0) << played.err;
    const GameRun replayed = Run("play --headless --replay " + file.string());
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);

    // The map travels with the recording: with the throttle on G instead of W, the recorded W
    // no longer drives, whatever this version's defaults are.
    const std::string recorded = Slurp(file);
    std::string rebound = recorded;
    const std::string throttle = R"("Drive.Throttle":{"keys":["W",)";
    ASSERT_NE(rebound.find(throttle), std::string::npos);
    rebound.replace(rebound.find(throttle), throttle.size(), R"("Drive.Throttle":{"keys":["G",)");
    std::ofstream(dir / "rebound.txt") << rebound;
    const GameRun other = Run("play --headless --replay " + (dir / "rebound.txt").string());
    EXPECT_EQ(other.code, 1);
    EXPECT_NE(other.err.find("went another way"), std::string::npos) << other.err;

    // The throttle (W) let go of early, once, a few seconds into the drive.
    std::string text = recorded;
    const std::regex release(R"(\n(\d+) key up 26\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, release));
    const int frame = std::stoi(m[1]);
    text.replace(static_cast<size_t>(m.position(0)), static_cast<size_t>(m.length(0)),
                 "\n" + std::to_string(frame) + " key up 26\n" + std::to_string(frame) + " key down 22\n");
    std::ofstream(file) << text;
    const GameRun changed = Run("play --headless --replay " + file.string());
    EXPECT_EQ(changed.code, 1);
    std::smatch where;
    const std::string err = changed.err;
    ASSERT_TRUE(std::regex_search(err, where, std::regex(R"(went another way between frames (\d+) and (\d+))"))) << err;
    EXPECT_LE(std::stoi(where[1]), frame);
    EXPECT_GT(std::stoi(where[2]), frame);
}

// What is not a whole recording of this version is refused, saying why; nothing is played.
TEST_F(Recordings, WhatIsNoWholeRecordingIsRefused) {
    const std::string head =
        "groundbreak recording 1\nprogram groundbreak 0.1.0\nstart level 3\nmachine regular\ninput keys\nrandom 1\nnetwork scripted\n"
        "setting {\"Cash\":1000}\nremote {}\nevents\n0 screen 1280 720 1\n12 key down 26\n";
    const std::string end = "end 60 0123456789abcdef 42780000 1000\nresult level 3: not ended, 62.0 s left, cash 1000\n";
    struct Case {
        std::string text;
        std::string says;
    } cases[] = {
        {"", "not a recording"},
        {"{\"do\": \"press\"}\n", "not a recording"},
        {"groundbreak recording\n" + head.substr(head.find('\n') + 1) + end, "not a recording"},
        {"groundbreak recording 2\n" + head.substr(head.find('\n') + 1) + end, "newer version"},
        {head, "cut short"},
        {head + "end 60 0123456789abcdef 42780000 1000\n", "cut short"},
        {head.substr(0, head.find("events")), "cut short"},
        {head + "13 key sideways 26\n" + end, "key down|up"},
        {head + "5 key up 26\n" + end, "comes after frame 12"},
        {head + end + "61 key up 26\n", "after the result"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::Parse(c.text, "r.txt", error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_TRUE(error.starts_with("r.txt")) << error;
    }
    std::string error;
    const std::optional<InputRecording> whole = InputRecording::Parse(head + end, "r.txt", error);
    ASSERT_TRUE(whole) << error;
    EXPECT_EQ(whole->Text(), head + end);
    EXPECT_EQ(whole->end.secondsLeft, 62.0f);

    std::ofstream(dir / "foreign.txt") << "{\"do\": \"press\"}\n";
    const GameRun refused = Run("play --headless --replay " + (dir / "foreign.txt").string());
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("not a recording"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out, "");
}

}  // namespace
}  // namespace gb
