#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gb {

/// Reads the drawn frame back and writes it as a PNG file.
class Screenshot {
public:
    /// The back buffer's pixels, RGBA, top row first. Needs a current GL context.
    static std::vector<uint8_t> Capture(int width, int height);
    /// Turns bottom-up rows (as GL reads them) into top-down rows in place.
    static void FlipRows(std::vector<uint8_t>& rgba, int width, int height);
    /// Writes RGBA pixels (top row first); false when the file cannot be written, with errno
    /// saying why (0 when the image could not be encoded).
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    /// A new file name in `folder`: "screenshot-YYYYMMDD-HHMMSS.png", with "-2", "-3" … when taken.
    static std::string NextPath(const std::string& folder);
};

}  // namespace gb
