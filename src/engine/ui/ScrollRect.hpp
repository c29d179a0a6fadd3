#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

class RectTransform;

/// A viewport (this object's rectangle) over a larger content rectangle that the player drags.
/// The normalised position is 0..1 per axis: x 0 = content's left edge at the viewport's left,
/// y 1 = content's top edge at the viewport's top. Along an axis where the content is not
/// larger than the viewport the position reads 0 and does not move.
class ScrollRect final : public Component {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;

    Vec2 GetNormalizedPosition() const;
    /// Moves the content so it shows the position (clamped to 0..1).
    void SetNormalizedPosition(const Vec2& position);
    /// Drags the content by a pointer movement in reference pixels (x right, y down), kept
    /// within the scroll range.
    void ScrollBy(const Vec2& delta);

private:
    Vec2 Extent() const;  // content size minus viewport size, reference pixels, >= 0
};

}  // namespace gb
