#pragma once

#include "engine/core/Math.hpp"
#include "engine/ui/UiRect.hpp"

namespace gb {

/// Fits the 1280 × 720 reference canvas into a window of any size: one uniform scale (the
/// largest that fits) and the canvas centred, with bars left and right or above and below.
class UiLayout {
public:
    UiLayout() : UiLayout(1280, 720) {}
    UiLayout(int windowWidth, int windowHeight);

    /// Window pixels per reference pixel.
    float Scale() const { return scale; }
    /// Window position of the reference canvas's top-left corner, window pixels.
    Vec2 Offset() const { return offset; }
    int WindowWidth() const { return width; }
    int WindowHeight() const { return height; }

    /// Reference rectangle to window pixels (y down in both).
    UiRect ToWindow(const UiRect& reference) const;
    Vec2 ToWindow(const Vec2& reference) const { return offset + reference * scale; }
    /// Window point to reference pixels (may fall outside the canvas, in the bars).
    Vec2 ToReference(const Vec2& window) const;

private:
    int width;
    int height;
    float scale;
    Vec2 offset;
};

}  // namespace gb
