/*
 * Keeps the player's window choice in file-level variables with a counter that tells a watcher to
 * look again. The setters change the variables and the settings store together, while Adopt and
 * LoadStored change only the variables. The counter goes up on each accepted call, even when the
 * value is the same as before.
 */
#include "engine/services/DisplaySettings.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"

namespace gb {
namespace {

constexpr int kMinWidth = 160;
constexpr int kMinHeight = 120;
constexpr int kMaxEdge = 16384;

bool fullscreen = false;
DisplaySettings::Size windowSize;
unsigned revision = 0;
GB_STATIC_RESET([] {
    fullscreen = false;
    windowSize = {};
    revision = 0;
});

// The whole text must be one number from `lo` to kMaxEdge: "720px" stops at the p and is refused.
// `out` is written only on success.
bool ParseEdge(std::string_view text, int lo, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > kMaxEdge) return false;
    out = v;
    return true;
}

}  // namespace

const std::vector<DisplaySettings::Size>& DisplaySettings::WindowSizes() {
    static const std::vector<Size> sizes = {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}};
    return sizes;
}

bool DisplaySettings::Fullscreen() { return fullscreen; }

void DisplaySettings::SetFullscreen(bool on) {
    fullscreen = on;
    ++revision;
    PlayerPrefs::SetInt(kFullscreenKey, on ? 1 : 0);
}

DisplaySettings::Size DisplaySettings::WindowSize() { return windowSize; }

void DisplaySettings::SetWindowSize(Size size) {
    // A refused size returns before the counter or the store is touched.
    if (size.width < kMinWidth || size.height < kMinHeight || size.width > kMaxEdge || size.height > kMaxEdge) return;
    windowSize = size;
    ++revision;
    PlayerPrefs::SetString(kWindowSizeKey, fmt::format("{}x{}", size.width, size.height));
}

void DisplaySettings::NextWindowSize() {
    const auto& sizes = WindowSizes();
    // Sizes are compared by area, so one that is not in the list finds its place too: 1000 by 600
    // has 600000 pixels, more than 960 by 540, so 1280 by 720 follows.
    const auto bigger = std::find_if(sizes.begin(), sizes.end(), [](const Size& s) {
        return s.width * s.height > windowSize.width * windowSize.height;
    });
    SetWindowSize(bigger == sizes.end() ? sizes.front() : *bigger);
}

std::string DisplaySettings::SizeText(Size size) { return fmt::format("{} \u00d7 {}", size.width, size.height); }

bool DisplaySettings::ParseSize(const std::string& text, Size& size) {
    // The text is split at the first x; "1280x720x2" leaves "720x2" for the height, which
    // ParseEdge refuses.
    const size_t x = text.find('x');
    Size parsed;
    if (x == std::string::npos || !ParseEdge(std::string_view(text).substr(0, x), kMinWidth, parsed.width) ||
        !ParseEdge(std::string_view(text).substr(x + 1), kMinHeight, parsed.height)) {
        return false;
    }
    size = parsed;
    return true;
}

void DisplaySettings::Adopt(bool on, Size size) {
    fullscreen = on;
    windowSize = size;
    ++revision;
}

void DisplaySettings::LoadStored() {
    // A value another version or a damaged store left is ignored: the window keeps its default.
    if (PlayerPrefs::HasKey(kFullscreenKey)) fullscreen = PlayerPrefs::GetInt(kFullscreenKey) == 1;
    Size stored;
    if (ParseSize(PlayerPrefs::GetString(kWindowSizeKey), stored)) windowSize = stored;
    ++revision;
}

unsigned DisplaySettings::Revision() { return revision; }

}  // namespace gb
