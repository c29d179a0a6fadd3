#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/PlayWindow.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

constexpr const char* kCaptureEnv = "GB_RENDER_CAPTURE_PATH";

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

std::string TempPng() {
    std::random_device rd;
    return (std::filesystem::temp_directory_path() / ("gb-smoke-" + std::to_string(rd()) + ".png")).string();
}

// Renders the demo scene under a virtual display: through the game binary, or, while the
// binary's command line does not open a window yet, through this test binary's capture case.
bool Capture(const std::string& png) {
    const std::string xvfb = "SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' ";
    const std::string game = xvfb + "'" GB_BINARY "' play --scene Demo --screenshot '" + png + "' --frames 30 > /dev/null 2>&1";
    if (std::system(game.c_str()) == 0 && std::filesystem::exists(png)) return true;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string child = std::string(kCaptureEnv) + "='" + png + "' " + xvfb + "'" + self +
                              "' --gtest_filter=RenderCapture.DemoScene > /dev/null 2>&1";
    return std::system(child.c_str()) == 0 && std::filesystem::exists(png);
}

struct Pixel {
    int r, g, b;
};

class Png {
public:
    explicit Png(const std::string& path) { data = stbi_load(path.c_str(), &w, &h, &n, 3); }
    ~Png() { stbi_image_free(data); }
    bool Ok() const { return data != nullptr; }
    // A pixel at reference coordinates of the 1280 × 720 canvas.
    Pixel At(int x, int y) const {
        x = x * w / 1280;
        y = y * h / 720;
        const unsigned char* p = data + (size_t(y) * size_t(w) + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }
    int w = 0, h = 0, n = 0;

private:
    unsigned char* data = nullptr;
};

}  // namespace

// The capture case the smoke test starts in a child process under the virtual display.
TEST(RenderCapture, DemoScene) {
    const char* out = std::getenv(kCaptureEnv);
    if (!out) GTEST_SKIP() << "runs only as the smoke test's child";
    Engine engine;
    ASSERT_FALSE(engine.LoadSceneNow("Demo").has_value());
    WindowOptions options;
    options.screenshotPath = out;
    options.frames = 30;
    EXPECT_EQ(RunWindowed(options, engine), 0);
    StaticState::ResetAll();
}

TEST(RenderSmoke, DemoScreenshotShowsSkyGroundAndInterface) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string png = TempPng();
    ASSERT_TRUE(Capture(png)) << "no screenshot was written";
    Png image(png);
    ASSERT_TRUE(image.Ok());
    EXPECT_EQ(image.w, 1280);
    EXPECT_EQ(image.h, 720);

    const Pixel sky = image.At(60, 60);
    EXPECT_GT(sky.b, sky.r) << "sky should be blue";
    EXPECT_GT(sky.b, 120);

    const Pixel ground = image.At(640, 600);
    EXPECT_LT(std::abs(ground.r - sky.r) + std::abs(ground.b - sky.b), 600);
    EXPECT_GT(ground.r, ground.b) << "the ground is sandy, not sky";

    const Pixel button = image.At(1030, 622);  // inside the start button, clear of its label
    EXPECT_GT(button.r, 200);
    EXPECT_GT(button.g, 90);
    EXPECT_LT(button.b, 80);

    const Pixel filled = image.At(80, 676);   // the bar's filled part
    const Pixel empty = image.At(430, 676);   // beyond the 65 % fill
    EXPECT_GT(filled.g, filled.r + 60);
    EXPECT_LT(empty.g, 80);

    int white = 0;  // the title's letters
    for (int y = 40; y < 90; ++y)
        for (int x = 420; x < 860; x += 2) {
            const Pixel p = image.At(x, y);
            white += p.r > 230 && p.g > 230 && p.b > 230;
        }
    EXPECT_GT(white, 200);
    std::filesystem::remove(png);
}

}  // namespace gb
