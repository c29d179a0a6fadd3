#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>

namespace gb {
namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

struct Capture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    int drawCalls = 0;

    int At(int x, int y, int c) const { return rgb[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)]; }
    // Sum of squared steps between neighbouring pixels over rows [y0, y1): stair-stepped edges
    // have few large steps, smoothed ones more small ones, so the sum falls where edges soften.
    double StepEnergy(int y0, int y1) const {
        double e = 0.0;
        for (int y = y0; y < y1 - 1; ++y)
            for (int x = 0; x < w - 1; ++x)
                for (int c = 0; c < 3; ++c) {
                    const int dx = At(x + 1, y, c) - At(x, y, c), dy = At(x, y + 1, c) - At(x, y, c);
                    e += double(dx * dx + dy * dy);
                }
        return e;
    }
    double Mean(int y0, int y1) const {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) sum += At(x, y, 0) + At(x, y, 1) + At(x, y, 2);
        return sum / (3.0 * w * (y1 - y0));
    }
};

}  // namespace

// The demo scene drawn without smoothing and through the edge filter, in one virtual display:
// the filter costs one draw, softens the 3D scene's edges (less step energy, the same mean
// brightness) and leaves the interface drawn after it untouched.
TEST(EdgeFilter, SmoothsTheSceneButNotTheInterface) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::random_device rd;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("gb-edges-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "remote-settings.json") << R"({"PingAddress": "127.0.0.1"})";
    std::string script;
    for (const char* mode : {"off", "filter"}) {
        script += std::string("'") + GB_BINARY + "' play --scene Demo --data-dir '" + dir.string() +
                  "' --size 640x360 --frames 10 --stats --antialias " + mode + " --screenshot '" +
                  (dir / (std::string(mode) + ".png")).string() + "' > '" + (dir / (std::string(mode) + ".txt")).string() +
                  "' 2>&1; ";
    }
    const std::string command = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' sh -c \"" + script + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    Capture off, filtered;
    for (auto [capture, mode] : {std::pair{&off, "off"}, std::pair{&filtered, "filter"}}) {
        int n = 0;
        unsigned char* data = stbi_load((dir / (std::string(mode) + ".png")).string().c_str(), &capture->w, &capture->h, &n, 3);
        ASSERT_NE(data, nullptr) << mode;
        capture->rgb.assign(data, data + size_t(capture->w) * size_t(capture->h) * 3);
        stbi_image_free(data);
        std::ifstream in(dir / (std::string(mode) + ".txt"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, std::regex(R"((\d+) draw calls)"))) << text;
        capture->drawCalls = std::stoi(m[1]);
    }
    EXPECT_EQ(filtered.drawCalls, off.drawCalls + 1);

    // Rows 120–300 of 360 show the scene, clear of the title and the bottom bar.
    const int top = 120, bottom = 300;
    EXPECT_LT(filtered.StepEnergy(top, bottom), off.StepEnergy(top, bottom) * 0.8);
    EXPECT_NEAR(filtered.Mean(top, bottom), off.Mean(top, bottom), 1.0);

    int whiteOff = 0, whiteFiltered = 0, differ = 0;  // the title's letters
    for (int y = 20; y < 45; ++y)
        for (int x = 210; x < 430; ++x) {
            const bool a = off.At(x, y, 0) > 230 && off.At(x, y, 1) > 230 && off.At(x, y, 2) > 230;
            const bool b = filtered.At(x, y, 0) > 230 && filtered.At(x, y, 1) > 230 && filtered.At(x, y, 2) > 230;
            whiteOff += a;
            whiteFiltered += b;
            differ += a != b;
        }
    EXPECT_GT(whiteOff, 50);
    EXPECT_LE(differ, whiteOff / 50) << "the title's letters changed under the filter";
    std::filesystem::remove_all(dir);
}

}  // namespace gb
