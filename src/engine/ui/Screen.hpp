#pragma once

namespace gb {

/// The window as game code sees it: its size in pixels, the part of it no system overlay hides,
/// and the device scale (pixels per point). The window reports them every frame; a run without a
/// window keeps the 1280 × 720 reference size at scale 1.
class Screen {
public:
    static int Width();
    static int Height();
    /// Width of the safe area, pixels; on a desktop the whole window.
    static int SafeAreaWidth();
    /// Pixels per point (2 on a high-density display).
    static float DeviceScale();

    /// Reports the window's size, pixels, and its scale.
    static void Set(int width, int height, float deviceScale);
};

}  // namespace gb
