/*
 * Takes pictures of the drawn frame. Capture reads the back buffer and passes it through FlipRows,
 * which gives the layout WritePng expects, so the same width and height must go to both. NextPath
 * only builds a name, which the caller then hands to WritePng. No state is kept between calls.
 */
#include "render/Screenshot.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <stb_image_write.h>

#include "render/GlHeaders.hpp"

namespace gb {

std::vector<uint8_t> Screenshot::Capture(int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A buffer swap leaves the back buffer's contents undefined, so the capture belongs after
    // drawing and before the swap.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    FlipRows(rgba, width, height);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window has no meaningful alpha
    return rgba;
}

void Screenshot::FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle: with height 5, rows 0 and 4, then 1 and 3,
    // while row 2 stays where it is.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    // Encoded in memory, then written with every step checked: a full disk (/dev/full) shows
    // only when the buffered bytes are flushed, which the encoder's own file writer ignores.
    std::vector<unsigned char> png;
    const auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(out)->insert(static_cast<std::vector<unsigned char>*>(out)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0) {
        errno = 0;
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // fclose can change errno, so the reason for a failed write is kept and put back; when only
    // the close fails, its own errno stands.
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written) errno = error;
    return written && closed;
}

std::string Screenshot::NextPath(const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path dir(folder);
    std::filesystem::path p = dir / (std::string("screenshot-") + stamp + ".png");
    // The check reserves nothing: two calls within one second give the same name unless the first
    // file is written in between.
    for (int n = 2; std::filesystem::exists(p); ++n)
        p = dir / (std::string("screenshot-") + stamp + "-" + std::to_string(n) + ".png");
    return p.string();
}

}  // namespace gb
