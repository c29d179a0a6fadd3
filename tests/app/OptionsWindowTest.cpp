#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace gb {
namespace {

namespace fs = std::filesystem;

/// The width and height of a PNG file, from its header; {0, 0} for anything else.
std::pair<int, int> PngSize(const fs::path& path) {
    unsigned char h[24] = {};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(h), sizeof h);
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return h[1] == 'P' && h[2] == 'N' && h[3] == 'G' ? std::pair{be(16), be(20)} : std::pair{0, 0};
}

// The options panel's display choices reach the window on the next frame: the picture taken at
// the end has the window's new size (full screen: the whole virtual display).
TEST(OptionsWindow, FullScreenAndWindowSizeReachTheWindow) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("gb-options-window-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
    struct Case {
        const char* control;
        std::pair<int, int> size;
    };
    for (const Case& c : {Case{"FullscreenRow/Toggle", {1280, 720}}, Case{"WindowRow/Size", {960, 540}}}) {
        SCOPED_TRACE(c.control);
        const fs::path png = dir / "shot.png";
        const std::string cmd = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' '" GB_BINARY
                                "' play --scene MainMenu --size 640x360 --press /Canvas/Options --press "
                                "/Canvas/OptionsPanel/Panel/" + std::string(c.control) + " --screenshot '" + png.string() +
                                "' --frames 6 --data-dir '" + (dir / "data").string() + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        EXPECT_EQ(PngSize(png), c.size);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gb
