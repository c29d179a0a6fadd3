/*
 * Computes the fit once, in the constructor; the conversions then apply or undo that scale and
 * offset.
 */
#include "engine/ui/UiLayout.hpp"

#include <algorithm>

#include "engine/ui/Canvas.hpp"

namespace gb {

UiLayout::UiLayout(int windowWidth, int windowHeight)
    : width(std::max(windowWidth, 1)), height(std::max(windowHeight, 1)) {
    // A 1920 × 1200 window gives min(1.5, 1.67) = 1.5 and offset (0, 60).
    scale = std::min(float(width) / Canvas::kReferenceWidth, float(height) / Canvas::kReferenceHeight);
    offset = {(float(width) - Canvas::kReferenceWidth * scale) * 0.5f,
              (float(height) - Canvas::kReferenceHeight * scale) * 0.5f};
}

UiRect UiLayout::ToWindow(const UiRect& r) const {
    return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale};
}

Vec2 UiLayout::ToReference(const Vec2& window) const { return (window - offset) / scale; }

}  // namespace gb
