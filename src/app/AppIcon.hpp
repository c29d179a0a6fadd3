#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gb {

/// The application icon, drawn by the game itself: a yellow digger on a site-orange tile.
class AppIcon {
public:
    /// Edge of the icon, pixels, unless asked for another.
    static constexpr int kSize = 256;
    /// The icon's pixels at `size` × `size`, RGBA, top row first.
    static std::vector<uint8_t> Draw(int size = kSize);
    /// Writes the icon as a PNG file; false with `error` set when it cannot be written.
    static bool Write(const std::string& path, int size, std::string& error);
};

}  // namespace gb
