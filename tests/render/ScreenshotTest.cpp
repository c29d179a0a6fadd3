/*
 * Checks saving a frame as PNG and the counters kept for each frame. The screenshot test flips a
 * small image, writes it to a temporary directory and reads it back with stb_image, then tries
 * writes that must fail. The statistics test runs identical frames, so the expected figures follow
 * from one of them.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cerrno>
#include <filesystem>

#include "render/FrameStats.hpp"
#include "render/Screenshot.hpp"

namespace gb {
namespace {

TEST(ScreenshotTest, RowsFlipAndThePngReadsBack) {
    const int w = 3, h = 3;
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[size_t((y * w + x) * 4)];
            // Red holds the row and green the column, so a misplaced pixel shows: after the flip
            // the first byte is 200, from row 2.
            p[0] = uint8_t(y * 100);
            p[1] = uint8_t(x * 100);
            p[2] = 7;
            p[3] = 255;
        }
    Screenshot::FlipRows(px, w, h);
    EXPECT_EQ(px[0], 200);
    EXPECT_EQ(px[size_t(w * 4)], 100);  // the middle row stays

    const auto dir = std::filesystem::temp_directory_path() / "gb-shot-test";
    std::filesystem::create_directories(dir);
    const std::string path = Screenshot::NextPath(dir.string());
    ASSERT_TRUE(Screenshot::WritePng(path, w, h, px));
    // The name is asked for again only after the first file has been written.
    EXPECT_NE(Screenshot::NextPath(dir.string()), path) << "a second shot must not overwrite the first";
    int rw = 0, rh = 0, n = 0;
    unsigned char* back = stbi_load(path.c_str(), &rw, &rh, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(back, back + w * h * 4), px);
    stbi_image_free(back);
    EXPECT_FALSE(Screenshot::WritePng((dir / "missing" / "x.png").string(), w, h, px));
    // A full disk shows only when the bytes are flushed: still a failure, with its reason.
    errno = 0;
    EXPECT_FALSE(Screenshot::WritePng("/dev/full", w, h, px));
    EXPECT_EQ(errno, ENOSPC);
    // A 3 by 3 image needs 36 bytes, so a buffer of 4 is refused.
    EXPECT_FALSE(Screenshot::WritePng(path, w, h, std::vector<uint8_t>(4)));
    std::filesystem::remove_all(dir);
}

TEST(FrameStatsTest, CountsTheLastFrameAndAveragesTheRate) {
    FrameStats stats;
    for (int i = 0; i < 40; ++i) {
        stats.BeginFrame();
        stats.AddDraw(12);
        stats.AddDraw(100);
        stats.EndFrame(0.02);
    }
    // Counts cover one frame, 12 + 100 = 112 triangles, not the sum of all 40. Frames of 0.02
    // seconds give 50 a second.
    EXPECT_EQ(stats.DrawCalls(), 2u);
    EXPECT_EQ(stats.Triangles(), 112u);
    EXPECT_NEAR(stats.FramesPerSecond(), 50.0, 0.5);
    EXPECT_NEAR(stats.FrameMilliseconds(), 20.0, 0.1);
}

}  // namespace
}  // namespace gb
