#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

namespace gb {
namespace {

constexpr int kMaxDrawCalls = 60;
constexpr long kMaxTriangles = 150000;

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

}  // namespace

// Every level and the free mode, half a second into play in a small window (a capture run,
// which draws only the frame it keeps): the frame figures the
// game prints at the end stay within the draw budget. One virtual display serves all the runs.
TEST(DrawBudget, EveryLevelAndTheFreeModeDrawWithinTheBudget) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::random_device rd;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gb-budget-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
    std::ostringstream script;
    script << "for run in";
    for (int level = 1; level <= 26; ++level) script << " level:" << level;
    script << " scene:FreeMode; do kind=${run%%:*}; arg=${run#*:}; echo \"== $run\"; '" GB_BINARY
              "' play --$kind $arg --data-dir '"
           << dir.string() << "' --size 320x180 --frames 30 --screenshot '" << (dir / "shot.png").string()
           << "' 2>&1 | grep '^frames'; done > '" << (dir / "out.txt").string()
           << "'";
    const std::string command = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' sh -c \"" +
                                std::regex_replace(script.str(), std::regex("([\"$])"), "\\$1") + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(dir / "out.txt");
    const std::regex figures(R"((\d+) draw calls, (\d+) triangles)");
    std::string line, run;
    int measured = 0;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0) {
            run = line.substr(3);
            continue;
        }
        std::smatch m;
        if (!std::regex_search(line, m, figures)) continue;
        ++measured;
        EXPECT_LE(std::stoi(m[1]), kMaxDrawCalls) << run << ": " << line;
        EXPECT_LE(std::stol(m[2]), kMaxTriangles) << run << ": " << line;
        EXPECT_GT(std::stol(m[2]), 1000) << run << " drew almost nothing: " << line;
    }
    EXPECT_EQ(measured, 27);
    std::filesystem::remove_all(dir);
}

}  // namespace gb
