#pragma once

#include "engine/core/Math.hpp"

namespace gb {

/// A screen rectangle: x, y of the top-left corner, y growing DOWN, and a width and height.
/// In reference pixels (the 1280 × 720 canvas) or window pixels, as the function says.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    /// Whether a point (same units, y down) lies inside; edges count as inside.
    bool Contains(const Vec2& p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace gb
