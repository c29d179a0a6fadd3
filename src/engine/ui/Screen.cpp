/*
 * Keeps one shared window size and device scale, written through Set and read by the getters.
 */
#include "engine/ui/Screen.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

int width = kDefaultWidth;
int height = kDefaultHeight;
float scale = 1.0f;

}  // namespace

GB_STATIC_RESET([] { Screen::Set(kDefaultWidth, kDefaultHeight, 1.0f); });

int Screen::Width() { return width; }
int Screen::Height() { return height; }
int Screen::SafeAreaWidth() { return width; }
float Screen::DeviceScale() { return scale; }

void Screen::Set(int w, int h, float deviceScale) {
    // Each argument falls back on its own: Set(0, 900, 2) gives 1280 × 900 at scale 2.
    width = w > 0 ? w : kDefaultWidth;
    height = h > 0 ? h : kDefaultHeight;
    scale = deviceScale > 0.0f ? deviceScale : 1.0f;
}

}  // namespace gb
