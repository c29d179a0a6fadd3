#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UiRect.hpp"

namespace gb {

class GameObject;

/// The layout rectangle of a user-interface object, relative to its parent's rectangle (the
/// whole reference canvas for a canvas or an object without a laid-out parent).
///
/// Layout coordinates have y UP, as scene authors place elements: anchors and the pivot are
/// fractions of the parent rectangle (0, 0) = bottom-left; anchoredPosition is the offset in
/// reference pixels of the pivot from the anchor point (the pivot-weighted point between the
/// anchors); sizeDelta is the size beyond the distance between the anchors. The object's
/// Transform local position (x, y, reference pixels) is added to anchoredPosition, so clips and
/// tweens may move UI objects; its local scale (x, y) scales the rectangle about the pivot and
/// everything below it. Rotation is ignored.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};  ///< reference pixels, y up
    Vec2 sizeDelta{100.0f, 100.0f};     ///< reference pixels

    /// Size of this rectangle before any scale, reference pixels.
    Vec2 Size() const;
    /// The screen rectangle against the 1280 × 720 reference canvas: x, y of the top-left
    /// corner with y DOWN, width and height, all in reference pixels, with every scale applied.
    UiRect ComputeRect() const;
    /// The same for any object: its RectTransform's rectangle, or for an object without one
    /// the rectangle of its nearest laid-out ancestor (it fills its parent).
    static UiRect ComputeRect(const GameObject& object);

    /// A laid-out rectangle in reference pixels with y up: where its local origin (the pivot)
    /// lies on the canvas, how much its local units are scaled, and its unscaled rectangle
    /// around the pivot. Lets a walk down the tree lay out each object from its parent's frame.
    struct Frame {
        Vec2 origin{0.0f};
        Vec2 scale{1.0f};
        Vec2 min{0.0f};  ///< local, relative to the pivot
        Vec2 size{0.0f};
    };
    /// The frame of the whole reference canvas.
    static Frame CanvasFrame();
    /// The frame of `object` (as ComputeRect lays it out), from the frame of its parent.
    static Frame FrameIn(const GameObject& object, const Frame& parent);
    /// The same for a caller that has already found the object's RectTransform (null: none)
    /// and whether it carries a Canvas.
    static Frame FrameIn(const GameObject& object, const Frame& parent, const RectTransform* rect, bool isCanvas);
    /// A frame's screen rectangle, as ComputeRect gives it.
    static UiRect ToRect(const Frame& frame);

    /// Adds a rectangle of `size` centred on `centre` of the reference canvas, for panels built
    /// in code.
    static RectTransform& AddCentred(GameObject& object, Vec2 centre, Vec2 size);
};

}  // namespace gb
